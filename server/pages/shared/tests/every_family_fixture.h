#pragma once

// What the tests that run as a table over all eight families share: each
// family's Pages (FamilyTest) and the pages the tables reach, and the way
// there by the controls' designed names, which every design keeps alike:
// the desktop's pictures or buttons 1 to 11 (TIWAdvImage<n>, IWButton<n>),
// the settings' way to the setup, the Users page's menu, list and strip.

#include "androidpad/tests/androidpad_fixture.h"
#include "androidphone/tests/androidphone_fixture.h"
#include "ipad/tests/ipad_fixture.h"
#include "iphone/tests/iphone_fixture.h"
#include "phonetext/tests/phonetext_fixture.h"
#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"
#include "tablettext/tests/tablettext_fixture.h"

#include "ipad/ipad_about.h"
#include "ipad/ipad_setup.h"
#include "iphone/iphone_about.h"
#include "iphone/iphone_setup.h"
#include "iphone/iphone_users.h"
#include "phonetext/phonetext_help.h"
#include "phonetext/phonetext_setup.h"
#include "phonetext/phonetext_users.h"
#include "smartphone/smartphone_about.h"
#include "smartphone/smartphone_setup.h"
#include "smartphone/smartphone_users.h"
#include "tablet/tablet_about.h"
#include "tablet/tablet_setup.h"
#include "tablet/tablet_users.h"
#include "tablettext/tablettext_help.h"
#include "tablettext/tablettext_setup.h"
#include "tablettext/tablettext_users.h"

#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

#include <stdexcept>

namespace vandrel::pages::test {

// How a family's Agenda and Users pages go from the list to the fields and
// from the fields to the box or strip of an operation.
enum class PageLayout {
    Phone,         // iPhone, Android phone: round buttons; the fields' back button leads to the list or box
    ClassicPhone,  // smartphone, text phone: the menu; LeftButton leads back
    SideBySide,    // iPad, Android tablet, tablet, text tablet: the list beside the fields
};

// A family: its Pages, the pages the tables reach and its layout.
template <class P, class U, class S, class A, PageLayout L>
struct FamilyOf {
    using Pages = P;
    using Users = U;
    using Setup = S;
    using About = A;
    static constexpr PageLayout kLayout = L;
};

using IPhoneFamily =
    FamilyOf<IPhonePages, iphone::TIWiPhoneUsers, iphone::TIWiPhoneSetup, iphone::TIWiPhoneAbout, PageLayout::Phone>;
using AndroidPhoneFamily = FamilyOf<AndroidPhonePages, androidphone::TIWAndroidPhoneUsers,
                                    androidphone::TIWAndroidPhoneSetup, androidphone::TIWAndroidPhoneAbout,
                                    PageLayout::Phone>;
using IPadFamily =
    FamilyOf<IPadPages, ipad::TIWiPadUsers, ipad::TIWiPadSetup, ipad::TIWiPadAbout, PageLayout::SideBySide>;
using AndroidPadFamily = FamilyOf<AndroidPadPages, androidpad::TIWAndroidPadUsers, androidpad::TIWAndroidPadSetup,
                                  androidpad::TIWAndroidPadAbout, PageLayout::SideBySide>;
using SmartPhoneFamily = FamilyOf<SmartPhonePages, smartphone::TIWSmartPhoneUsers, smartphone::TIWSmartPhoneSetup,
                                  smartphone::TIWSmartPhoneAbout, PageLayout::ClassicPhone>;
using TabletFamily =
    FamilyOf<TabletPages, tablet::TIWTabletUsers, tablet::TIWTabletSetup, tablet::TIWTabletAbout, PageLayout::SideBySide>;
using PhoneTextEveryFamily = FamilyOf<PhoneTextPages, phonetext::TIWPhoneTextUsers, phonetext::TIWPhoneTextSetup,
                                      phonetext::TIWPhoneTextAbout, PageLayout::ClassicPhone>;
using TabletTextEveryFamily = FamilyOf<TabletTextPages, tablettext::TIWTabletTextUsers, tablettext::TIWTabletTextSetup,
                                       tablettext::TIWTabletTextAbout, PageLayout::SideBySide>;

using EveryFamily = ::testing::Types<IPhoneFamily, AndroidPhoneFamily, IPadFamily, AndroidPadFamily, SmartPhoneFamily,
                                     TabletFamily, PhoneTextEveryFamily, TabletTextEveryFamily>;

template <class Family>
class EveryFamilyTest : public FamilyTest<typename Family::Pages> {
protected:
    using Desktop = typename Family::Pages::Desktop;
    using Users = typename Family::Users;

    template <class... Args>
    explicit EveryFamilyTest(Args&&... args) : FamilyTest<typename Family::Pages>(std::forward<Args>(args)...)
    {
    }

    // The control of the page shown under its designed name, of class C.
    template <class C = wf::Control>
    C& named(const QString& name)
    {
        wf::Form* form = this->browser.currentForm();
        C* c = form ? dynamic_cast<C*>(form->control(name)) : nullptr;
        if (!c)
            throw std::logic_error("the page shown lacks " + name.toStdString());
        return *c;
    }
    bool has(const QString& name)
    {
        wf::Form* form = this->browser.currentForm();
        return form && form->control(name);
    }

    // The desktop's picture or button n (1 to 3 the phonebooks, 5 the
    // settings, 7 the users, 9 the about page, 11 the logoff).
    const wf::testing::Answer& desktopButton(int n)
    {
        const QString picture = QStringLiteral("TIWAdvImage%1").arg(n);
        return this->browser.click(named(has(picture) ? picture : QStringLiteral("IWButton%1").arg(n)));
    }

    // login's Users page, from the desktop of his logon.
    Users& openUsersAs(const QString& login, const QString& password = QStringLiteral("pw"))
    {
        this->logOnAs(login, password);
        desktopButton(7);
        return this->browser.template form<Users>();
    }

    // The setup page, from the settings page of the desktop shown.
    typename Family::Setup& openSetup()
    {
        desktopButton(5);
        if (has(QStringLiteral("TIWIPhoneMenu1")))
            this->browser.clickItem(named(QStringLiteral("TIWIPhoneMenu1")), 0);
        else
            this->browser.click(named(QStringLiteral("IWButton1")));
        return this->browser.template form<typename Family::Setup>();
    }

    // ---- The Agenda page ----
    // The fields of a new contact, by the page's menu.
    void openAdd()
    {
        if constexpr (Family::kLayout == PageLayout::Phone)
            this->browser.click(named(QStringLiteral("TIWIButtonMenu4")));
        else
            this->browser.clickItem(named(QStringLiteral("TIWIPhoneMenu1")), 3);
    }
    // From the fields of an add to its box, and back.
    void toAddBox()
    {
        if constexpr (Family::kLayout == PageLayout::Phone)
            this->browser.click(named(QStringLiteral("TIWIPhoneButton1")));
        else if constexpr (Family::kLayout == PageLayout::ClassicPhone)
            this->browser.click(named(QStringLiteral("LeftButton")));
    }
    void toAddFields()
    {
        if constexpr (Family::kLayout == PageLayout::Phone)
            this->browser.click(named(QStringLiteral("TIWButtonDetalii2")));
        else if constexpr (Family::kLayout == PageLayout::ClassicPhone)
            this->browser.click(named(QStringLiteral("RightButton")));
    }

    // ---- The Users page ----
    wf::Edit& edit(int k) { return named<wf::Edit>(QStringLiteral("IWEdit%1").arg(k)); }
    QString info() { return named<wf::Label>(QStringLiteral("IWLabelInfo")).caption(); }
    QString infoEx() { return named<wf::Label>(QStringLiteral("IWLabelInfoEx")).caption(); }
    bool stripShown() { return named(QStringLiteral("IWRegionEditDel")).isVisible(); }

    // User index of the list (in the name order) selected, the list shown again.
    void pick(int index)
    {
        this->browser.clickItem(named(QStringLiteral("TIWIPhoneList1")), index);
        if constexpr (Family::kLayout == PageLayout::Phone)
            this->browser.click(named(QStringLiteral("TIWIPhoneButton1")));
        else if constexpr (Family::kLayout == PageLayout::ClassicPhone)
            this->browser.click(named(QStringLiteral("LeftButton")));
    }
    // Operation 1 add, 2 edit, 3 delete prepared by the page's menu.
    void prepare(int operation)
    {
        if constexpr (Family::kLayout == PageLayout::Phone)
            this->browser.click(named(QStringLiteral("TIWIButtonMenu%1").arg(operation + 3)));
        else
            this->browser.clickItem(named(QStringLiteral("TIWIPhoneMenu1")), operation);
    }
    // From the fields of the operation to its strip, and its button pressed.
    const wf::testing::Answer& carryOut()
    {
        if constexpr (Family::kLayout == PageLayout::Phone)
            this->browser.click(named(QStringLiteral("TIWIPhoneButton1")));
        else if constexpr (Family::kLayout == PageLayout::ClassicPhone)
            this->browser.click(named(QStringLiteral("LeftButton")));
        return this->browser.click(named(QStringLiteral("TIWSaveDelButton")));
    }
    void cancel()
    {
        this->browser.click(named(has(QStringLiteral("TIWCancelButton2")) ? QStringLiteral("TIWCancelButton2")
                                                                           : QStringLiteral("TIWCancelButton")));
    }
};

}  // namespace vandrel::pages::test
