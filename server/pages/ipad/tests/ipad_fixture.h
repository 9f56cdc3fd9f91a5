#pragma once

// What the iPad page tests share: an iPad's browser, the logon from a new
// iPad logon page, and the user "ion" (FamilyTest).

#include "shared/tests/pad_fixture.h"

#include "ipad/ipad_agenda.h"
#include "ipad/ipad_calllog.h"
#include "ipad/ipad_desktop.h"
#include "ipad/ipad_logon.h"
#include "ipad/ipad_settings.h"
#include "ipad/ipad_setup.h"
#include "ipad/ipad_users.h"

namespace vandrel::pages::test {

inline const QString kIPadAgent = QStringLiteral(
    "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 "
    "Mobile/15E148 Safari/604.1");

struct IPadNames {
    using Logon = ipad::TIWiPadLogon;
    using Agenda = ipad::TIWIPadAgenda;
    using Desktop = ipad::TIWiPadDesktop;
    using CallLog = ipad::TIWiPadCallLog;
    using Users = ipad::TIWiPadUsers;
    using Settings = ipad::TIWiPadSettings;
    using Setup = ipad::TIWiPadSetup;
    // The call log's lists: GSM, SMS, e-mail, CTI, FaceTime, Skype.
    static constexpr bool kFaceTime = true;
    static constexpr const char* kCallLogTitle = "Istoric";
    static constexpr const char* kPath = "/iPad/";
    static inline const QString& kAgent = kIPadAgent;
};
using IPadPages = PadPages<IPadNames>;

using IPadTest = FamilyTest<IPadPages>;

}  // namespace vandrel::pages::test
