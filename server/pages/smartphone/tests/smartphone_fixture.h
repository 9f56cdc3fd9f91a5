#pragma once

// What the smartphone page tests share: the logon from a new smartphone
// logon page, and the user "ion" (FamilyTest).

#include "shared/tests/family_fixture.h"

#include "smartphone/smartphone_agenda.h"
#include "smartphone/smartphone_desktop.h"
#include "smartphone/smartphone_logon.h"

namespace vandrel::pages::test {

struct SmartPhonePages {
    using Logon = smartphone::TIWSmartPhoneLogon;
    using Agenda = smartphone::TIWSmartPhoneAgenda;
    using Desktop = smartphone::TIWSmartPhoneDesktop;
    static constexpr const char* kPath = "/SmartPhone/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

using SmartPhoneTest = FamilyTest<SmartPhonePages>;

}  // namespace vandrel::pages::test
