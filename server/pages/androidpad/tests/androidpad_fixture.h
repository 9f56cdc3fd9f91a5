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
    static constexpr const char* kPath = "/AndroidPad/";
    static constexpr const char* kPictures = "/Files/Pad/";
    static wf::Button& logonButton(Logon& page) { return page.TIWIPhoneButton1; }
    static void prepareBrowser(wf::testing::Harness& browser) { browser.setUserAgent(kChromeAgent); }
};

using AndroidPadTest = FamilyTest<AndroidPadPages>;

}  // namespace vandrel::pages::test
