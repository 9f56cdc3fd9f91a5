#pragma once

// What the text phone page tests share.

#include "shared/tests/text_fixture.h"

#include "phonetext/phonetext_agenda.h"
#include "phonetext/phonetext_desktop.h"
#include "phonetext/phonetext_logon.h"
#include "phonetext/phonetext_search.h"

namespace vandrel::pages::test {

struct PhoneTextPages {
    using Logon = phonetext::TIWPhoneTextLogon;
    using Desktop = phonetext::TIWPhoneTextDesktop;
    using Agenda = phonetext::TIWPhoneTextAgenda;
    using Search = phonetext::TIWPhoneTextSearch;
    static constexpr const char* kPath = "/Text/";
    // The Device cookie of a phone, and where "/" sends it with the simple display.
    static constexpr const char* kDevice = "1";
    static constexpr const char* kRouted = "/Text";
    static constexpr int kWidth = 360;
    static constexpr const char* kDeskPhone = "DeskPhone";
    static constexpr const char* kArrows = "/Files/Phone/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

class PhoneTextTest : public TextFamilyTest<PhoneTextPages> {
protected:
    using TextFamilyTest::TextFamilyTest;
};

}  // namespace vandrel::pages::test
