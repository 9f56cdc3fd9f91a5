#pragma once

// What the Android phone page tests share: an Android phone's browser, the
// logon from a new Android phone logon page, and the user "ion" (FamilyTest).

#include "shared/tests/family_fixture.h"

#include "androidphone/androidphone_pages.h"

namespace vandrel::pages::test {

inline const QString kAndroidPhoneAgent = QStringLiteral(
    "Mozilla/5.0 (Linux; Android 4.1.2; GT-I9300 Build/JZO54K) AppleWebKit/534.30 (KHTML, like Gecko) Version/4.0 "
    "Mobile Safari/534.30");

struct AndroidPhonePages {
    using Logon = androidphone::TIWAndroidPhoneLogon;
    using Agenda = androidphone::TIWAndroidPhoneAgenda;
    using Desktop = androidphone::TIWAndroidPhoneDesktop;
    using CallLog = androidphone::TIWAndroidPhoneCallLog;
    using Settings = androidphone::TIWAndroidPhoneSettings;
    using Users = androidphone::TIWAndroidPhoneUsers;
    static constexpr const char* kPath = "/Android/";
    static constexpr const char* kPictures = "/Files/Phone/";
    static constexpr bool kFaceTime = false;
    static constexpr const char* kCallLogTitle = "History commands";
    static wf::Button& logonButton(Logon& page) { return page.TIWIPhoneButton1; }
    // Shows call-log list 1 to 5 as its round button does (no FaceTime list).
    static void showCallLogList(wf::testing::Harness& browser, CallLog& page, int list)
    {
        static const int kButtons[] = {0, 1, 2, 3, 5, 7};
        browser.click(page.TIWIButtonMenu[size_t(kButtons[list])]);
    }
    static void prepareBrowser(wf::testing::Harness& browser) { browser.setUserAgent(kAndroidPhoneAgent); }
};

using AndroidPhoneTest = FamilyTest<AndroidPhonePages>;

}  // namespace vandrel::pages::test
