#pragma once

// What the tablet page tests share: a desktop Firefox's browser, the logon
// from a new tablet logon page, and the user "ion" (FamilyTest).

#include "shared/tests/family_fixture.h"

#include "tablet/tablet_agenda.h"
#include "tablet/tablet_desktop.h"
#include "tablet/tablet_logon.h"

namespace vandrel::pages::test {

inline const QString kFirefoxAgent =
    QStringLiteral("Mozilla/5.0 (X11; Linux x86_64; rv:121.0) Gecko/20100101 Firefox/121.0");

struct TabletPages {
    using Logon = tablet::TIWTabletLogon;
    using Agenda = tablet::TIWTabletAgenda;
    using Desktop = tablet::TIWTabletDesktop;
    static constexpr const char* kPath = "/Tablet/";
    static wf::Button& logonButton(Logon& page) { return page.IWButton1; }
    static void prepareBrowser(wf::testing::Harness& browser) { browser.setUserAgent(kFirefoxAgent); }
};

using TabletTest = FamilyTest<TabletPages>;

}  // namespace vandrel::pages::test
