#pragma once

// What the tests that run as a table over the two text families share: each
// family's pages and the way from the desktop the logon leads to one of
// them: the logon or desktop button's click, which the test makes show the
// family's page as those pages' buttons do (ShowPage), so that the pages
// are reached the same way whichever logon and desktop the family has.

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
    using Settings = phonetext::TIWPhoneTextSettings;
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
    using Settings = tablettext::TIWTabletTextSettings;
    using Setup = tablettext::TIWTabletTextSetup;
    using Help = tablettext::TIWTabletTextHelp;
    using About = tablettext::TIWTabletTextAbout;
    static const FamilyPolicy& family() { return tablettext::Family(); }
    static constexpr bool kWide = true;
};

using TextPageFamilies = ::testing::Types<PhoneTextFamily, TabletTextFamily>;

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

// Family's page of kind, class P, through the button of the page shown.
template <class Family, class P>
P& OpenThrough(wf::testing::Harness& browser, const char* button, PageKind kind)
{
    wf::Form* from = browser.currentForm();
    wf::Control* c = from ? from->control(QLatin1String(button)) : nullptr;
    if (!c)
        throw std::logic_error("the page lacks the button");
    c->onClick([kind] { ShowPage(Family::family(), kind); });
    browser.click(*c);
    return browser.form<P>();
}

// From the desktop shown, Family's page of kind.
template <class Family, class P>
P& OpenFromDesktop(wf::testing::Harness& browser, PageKind kind)
{
    return OpenThrough<Family, P>(browser, DesktopButton(kind), kind);
}

// The desktop or logon page a page of Family returns to.
template <class Family>
bool ShowsDesktop(wf::testing::Harness& browser)
{
    return dynamic_cast<typename Family::Pages::Desktop*>(browser.currentForm()) != nullptr;
}
template <class Family>
bool ShowsLogon(wf::testing::Harness& browser)
{
    return dynamic_cast<typename Family::Pages::Logon*>(browser.currentForm()) != nullptr;
}

}  // namespace vandrel::pages::test
