#pragma once

// What the iPad page tests share: an iPad's browser, the logon from a new
// iPad logon page, and the user "ion" (FamilyTest).

#include "shared/tests/family_fixture.h"

#include "ipad/ipad_agenda.h"
#include "ipad/ipad_desktop.h"
#include "ipad/ipad_logon.h"

namespace vandrel::pages::test {

inline const QString kIPadAgent = QStringLiteral(
    "Mozilla/5.0 (iPad; CPU OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 "
    "Mobile/15E148 Safari/604.1");

struct IPadPages {
    using Logon = ipad::TIWiPadLogon;
    using Agenda = ipad::TIWIPadAgenda;
    using Desktop = ipad::TIWiPadDesktop;
    static constexpr const char* kPath = "/iPad/";
    static wf::Button& logonButton(Logon& page) { return page.TIWIPhoneButton1; }
};

class IPadTest : public FamilyTest<IPadPages> {
protected:
    IPadTest() { browser.setUserAgent(kIPadAgent); }
};

}  // namespace vandrel::pages::test
