#pragma once

// What the text phone page tests share: the logon from a new text logon
// page, the user "ion" (FamilyTest), a phonebook opened by its button.

#include "shared/tests/family_fixture.h"

#include "phonetext/phonetext_desktop.h"
#include "phonetext/phonetext_logon.h"

namespace vandrel::pages::test {

struct PhoneTextPages {
    using Logon = phonetext::TIWPhoneTextLogon;
    using Desktop = phonetext::TIWPhoneTextDesktop;
    using Agenda = phonetext::TIWPhoneTextDesktop;  // opened through openBook
    static constexpr const char* kPath = "/Text/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

class PhoneTextTest : public FamilyTest<PhoneTextPages> {
protected:
    using FamilyTest::FamilyTest;
};

}  // namespace vandrel::pages::test
