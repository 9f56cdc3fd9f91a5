#pragma once

// What the Android tablet page tests share: a desktop Chrome browser, the
// logon from a new logon page, and the user "ion" (FamilyTest).

#include "shared/tests/family_fixture.h"

#include "androidpad/androidpad_pages.h"

namespace vandrel::pages::test {

inline const QString kChromeAgent = QStringLiteral(
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36");

struct AndroidPadPages {
    using Logon = androidpad::TIWAndroidPadLogon;
    using Agenda = androidpad::TIWAndroidPadAgenda;
    using Desktop = androidpad::TIWAndroidPadDesktop;
    using CallLog = androidpad::TIWAndroidPadCallLog;
    using Users = androidpad::TIWAndroidPadUsers;
    using Settings = androidpad::TIWAndroidPadSettings;
    using Setup = androidpad::TIWAndroidPadSetup;
    // The call log's lists: GSM, SMS, e-mail, CTI, Skype.
    static constexpr bool kFaceTime = false;
    static constexpr const char* kCallLogTitle = "History commands";
    static constexpr const char* kPath = "/AndroidPad/";
    static constexpr const char* kPictures = "/Files/Pad/";
    static wf::Button& logonButton(Logon& page) { return page.TIWIPhoneButton1; }
    // Shows call-log list 1 to 5 as its item on the menu bar does.
    static void showCallLogList(wf::testing::Harness& browser, CallLog& page, int list)
    {
        browser.clickItem(page.TIWIPhoneMenu1, list - 1);
    }
    static void prepareBrowser(wf::testing::Harness& browser) { browser.setUserAgent(kChromeAgent); }
};

using AndroidPadTest = FamilyTest<AndroidPadPages>;

}  // namespace vandrel::pages::test
