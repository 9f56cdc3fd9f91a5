#pragma once

// What the text tablet page tests share: the pages a logon walks through.

#include "shared/tests/family_fixture.h"

#include "tablettext/tablettext_agenda.h"
#include "tablettext/tablettext_desktop.h"
#include "tablettext/tablettext_logon.h"

namespace vandrel::pages::test {

struct TabletTextPages {
    using Logon = tablettext::TIWTabletTextLogon;
    using Desktop = tablettext::TIWTabletTextDesktop;
    using Agenda = tablettext::TIWTabletTextAgenda;
    static constexpr const char* kPath = "/TextAdv/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
};

}  // namespace vandrel::pages::test
