#pragma once

// What the tests that run as a table over the two text families share: each
// family's pages and the way from the desktop the logon leads to one of
// them. The family's desktop button opens the page; where the logon still
// leads to another family's desktop, the test makes that button open this
// family's page, in the same kind of request.

#include "phonetext/tests/phonetext_fixture.h"
#include "tablettext/tests/tablettext_fixture.h"

#include "phonetext/phonetext_calllog.h"
#include "phonetext/phonetext_help.h"
#include "phonetext/phonetext_settings.h"
#include "phonetext/phonetext_setup.h"
#include "phonetext/phonetext_users.h"
#include "tablettext/tablettext_calllog.h"
#include "tablettext/tablettext_family.h"
#include "tablettext/tablettext_help.h"
#include "tablettext/tablettext_settings.h"
#include "tablettext/tablettext_setup.h"
#include "tablettext/tablettext_users.h"

#include "phonetext/phonetext_family.h"

#include "webforms/session.h"

namespace vandrel::pages::test {

struct PhoneTextFamily {
    using Pages = PhoneTextPages;
    using CallLog = phonetext::TIWPhoneTextCallLog;
    using Users = phonetext::TIWPhoneTextUsers;
    using Setup = phonetext::TIWPhoneTextSetup;
    using Help = phonetext::TIWPhoneTextHelp;
    using About = phonetext::TIWPhoneTextAbout;
    static const FamilyPolicy& family() { return phonetext::Family(); }
    static constexpr bool kWide = false;
};

struct TabletTextFamily {
    using Pages = TabletTextPages;
    using CallLog = tablettext::TIWTabletTextCallLog;
    using Users = tablettext::TIWTabletTextUsers;
    using Setup = tablettext::TIWTabletTextSetup;
    using Help = tablettext::TIWTabletTextHelp;
    using About = tablettext::TIWTabletTextAbout;
    static const FamilyPolicy& family() { return tablettext::Family(); }
    static constexpr bool kWide = true;
};

using TextFamilies = ::testing::Types<PhoneTextFamily, TabletTextFamily>;

// The text a list or menu item's markup shows.
inline QString ShownText(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.remove(QStringLiteral("&nbsp;"));
    return html;
}

// The text desktop's buttons of the pages.
inline const char* DesktopButton(PageKind kind)
{
    switch (kind) {
    case PageKind::Settings: return "IWButton5";
    case PageKind::CallLog: return "IWButton6";
    case PageKind::Users: return "IWButton7";
    case PageKind::About: return "IWButton9";
    case PageKind::Help: return "IWButton10";
    default: return "";
    }
}

// From the desktop shown, Family's page of kind; its class is P.
template <class Family, class P>
P& OpenFromDesktop(wf::testing::Harness& browser, PageKind kind)
{
    wf::Form* desktop = browser.currentForm();
    if (!desktop)
        throw std::logic_error("no desktop shown");
    wf::Control* button = desktop->control(QLatin1String(DesktopButton(kind)));
    if (!button)
        throw std::logic_error("the desktop lacks the page's button");
    if (!dynamic_cast<typename Family::Pages::Desktop*>(desktop))
        button->onClick([kind] { ShowPage(Family::family(), kind); });
    browser.click(*button);
    return browser.form<P>();
}

// The desktop a page of Family returns to.
template <class Family>
bool ShowsDesktop(wf::testing::Harness& browser)
{
    return dynamic_cast<typename Family::Pages::Desktop*>(browser.currentForm()) != nullptr;
}

}  // namespace vandrel::pages::test
