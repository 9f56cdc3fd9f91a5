#pragma once

// What the iPhone page tests share: the logon from a new iPhone logon page,
// and the user "ion" (FamilyTest).

#include "shared/tests/family_fixture.h"

#include "iphone/iphone_agenda.h"
#include "iphone/iphone_desktop.h"
#include "iphone/iphone_logon.h"

namespace vandrel::pages::test {

struct IPhonePages {
    using Logon = iphone::TIWiPhoneLogon;
    using Agenda = iphone::TIWiPhoneAgenda;
    using Desktop = iphone::TIWiPhoneDesktop;
    static constexpr const char* kPath = "/iPhone/";
    static wf::Button& logonButton(Logon& page) { return page.TIWIPhoneButton1; }
};

using IPhoneTest = FamilyTest<IPhonePages>;

}  // namespace vandrel::pages::test
