#pragma once

// What the text tablet page tests share: the pages a logon walks through,
// and the text families' fixture over them.

#include "phonetext/tests/phonetext_fixture.h"

#include "tablettext/tablettext_agenda.h"
#include "tablettext/tablettext_desktop.h"
#include "tablettext/tablettext_logon.h"
#include "tablettext/tablettext_search.h"

namespace vandrel::pages::test {

struct TabletTextPages {
    using Logon = tablettext::TIWTabletTextLogon;
    using Desktop = tablettext::TIWTabletTextDesktop;
    using Agenda = tablettext::TIWTabletTextAgenda;
    using Search = tablettext::TIWTabletTextSearch;
    static constexpr const char* kPath = "/TextAdv/";
    static constexpr const char* kDevice = "2";
    static constexpr const char* kRouted = "/TextAdv";
    static constexpr int kWidth = 768;
    static constexpr const char* kDeskPhone = "DeskPhone extension";
    static constexpr const char* kArrows = "/Files/Pad/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

class TabletTextTest : public TextFamilyTest<TabletTextPages> {
protected:
    using TextFamilyTest::TextFamilyTest;
};

// The table of the text families for the tests of what they share.
using TextFamilies = ::testing::Types<PhoneTextPages, TabletTextPages>;

}  // namespace vandrel::pages::test
