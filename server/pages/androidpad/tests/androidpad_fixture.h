#pragma once

// What the Android tablet page tests share: a desktop Chrome browser, the
// logon from a new logon page, and the user "ion" (FamilyTest).

#include "shared/tests/pad_fixture.h"

#include "androidpad/androidpad_pages.h"

namespace vandrel::pages::test {

inline const QString kChromeAgent = QStringLiteral(
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36");

struct AndroidPadNames {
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
    static inline const QString& kAgent = kChromeAgent;
};
using AndroidPadPages = PadPages<AndroidPadNames>;

using AndroidPadTest = FamilyTest<AndroidPadPages>;

}  // namespace vandrel::pages::test
