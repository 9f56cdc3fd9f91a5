// The wide settings page as one table over the tablet and the text tablet
// (the check boxes carrying their captions, the three-item menu, the right
// key column's headings, the save leaving the running time-out alone), and
// the text families' Setup, Help and About pages as one table over the text
// phone and the text tablet (the six cookies and the way back to the
// family's settings, the manuals, the way back to the opener; on the wide
// page the heading over the bar and the web-site label that leads away).

#include "tablettext/tests/text_families_fixture.h"

#include "tablet/tests/tablet_fixture.h"

#include "tablet/tablet_settings.h"

#include "webforms/html.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
namespace cookies = vandrel::core::cookies;

namespace {

// Checks the wide settings page for the tablet and the text tablet, and then Setup, Help and About
// for both text families. Small family structs tell the typed tests which page classes to expect
// and how to get to them, and the fixtures turn that into one call that logs on and opens the
// page. From there a test changes controls, saves or closes, and reads the result in the user's
// database row, the answer's cookies or the session. The colour defined here is the one a
// read-only edit is expected to have.
const wf::Color kSilver = wf::Color::rgb(0xC0C0C0);

// ---- The wide settings page ----

struct TabletFamily {
    using Pages = TabletPages;
    using Settings = tablet::TIWTabletSettings;
    // The picture desktop opens its settings by a click on an image, so this needs the desktop
    // under its own class. form then hands back the page shown as Settings.
    static Settings& open(wf::testing::Harness& browser, Pages::Desktop& desktop)
    {
        browser.click(desktop.TIWAdvImage5);
        return browser.form<Settings>();
    }
};

// Adds just the open step to the text tablet's family, so that both entries of WideFamilies offer
// the same Pages, Settings and open.
struct WideTextFamily : TabletTextFamily {
    // The form passed in is not used, because OpenFromDesktop looks up the current form itself.
    // The parameter keeps the call in the same shape as the tablet's.
    static Settings& open(wf::testing::Harness& browser, wf::Form&)
    {
        return OpenFromDesktop<TabletTextFamily, Settings>(browser, PageKind::Settings);
    }
};

template <class Family>
class WideSettings : public FamilyTest<typename Family::Pages> {
protected:
    // Adds the user before logging on, as the logon needs the row. The branch is chosen at compile
    // time because the two open methods take different types: one wants the family's desktop
    // class, the other takes a plain form.
    typename Family::Settings& openSettings()
    {
        this->addTheUser();
        this->logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
        auto* desktop = dynamic_cast<typename Family::Pages::Desktop*>(this->browser.currentForm());
        if constexpr (std::is_same_v<Family, TabletFamily>)
            return Family::open(this->browser, *desktop);
        else
            return Family::open(this->browser, *this->browser.currentForm());
    }
};

using WideFamilies = ::testing::Types<TabletFamily, WideTextFamily>;
TYPED_TEST_SUITE(WideSettings, WideFamilies);

// Goes through layout, then the boxes, then a save with junk in the number edits, and closes last.
// The order matters, since the saved values depend on the boxes set just before.
TYPED_TEST(WideSettings, TheBoxesCarryTheirCaptionsAndJunkNumbersSaveTheirDefaults)
{
    auto& page = this->openSettings();
    EXPECT_EQ(page.width(), 769);
    EXPECT_EQ(page.height(), 1017);
    EXPECT_EQ(page.title(), "Options");
    EXPECT_EQ(page.IWLabelHeader.caption(), "Options");
    EXPECT_EQ(page.IWRegion1.left(), 112);
    EXPECT_EQ(page.TIWIPhoneStyle1.homeScreenIcon(), "");
    EXPECT_EQ(page.IWCheckBox[0]->caption(), "CTI mode active");
    EXPECT_EQ(page.IWCheckBox[10]->caption(), "MobilePhone divert");
    EXPECT_EQ(page.IWLabel5.caption(), "Display number of contacts");
    EXPECT_EQ(page.IWLabel3.caption(), "Extension");
    EXPECT_EQ(page.IWLabel4.caption(), "Label");
    EXPECT_EQ(page.IWEdit1.left() - page.IWCheckBox[6]->left(), 224);
    // Index 6 begins the right column: it has the same top as index 0 and stands 250 further
    // right.
    EXPECT_EQ(page.IWEditTel[6]->left(), page.IWEditTel[0]->left() + 250) << "key 4 in the right column";
    EXPECT_EQ(page.IWEditTel[6]->top(), page.IWEditTel[0]->top());
    ASSERT_EQ(page.TIWIPhoneMenu1.count(), 3);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
    const char* const icons[] = {"icon_setup", "icon_save", "icon_close24"};
    const char* const texts[] = {"Settings", "Save", "Close"};
    for (int i = 0; i < 3; ++i) {
        // For i = 1 the expected caption is the picture icon_save.png from /Files/Phone/ with the
        // text Save below it, in one centred paragraph. A change of markup in the page fails here
        // even if it looks the same.
        EXPECT_EQ(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml,
                  QStringLiteral("<P align=\"center\"><img src=\"/Files/Phone/%1.png\"/><BR>%2</P>")
                      .arg(icons[i], texts[i]));
    }

    // Unticking the expiry box makes its edit read-only; its value is still saved.
    this->browser.check(*page.IWCheckBox[7], false);
    // check sets the state of the box and click sends its event. Without the click the page would
    // not run its handler, and the edit would not turn read-only.
    this->browser.click(*page.IWCheckBox[7]);
    EXPECT_TRUE(page.IWEdit2.isReadOnly());
    EXPECT_EQ(page.IWEdit2.color(), kSilver);

    // Taken before the save, to show afterwards that the running session keeps its time-out
    // although a_TimpSesiune has its new value.
    const auto timeout = this->browser.session()->timeout();
    this->browser.check(*page.IWCheckBox[6], true);
    this->browser.click(*page.IWCheckBox[6]);
    this->browser.type(page.IWEdit1, "abc");
    this->browser.type(page.IWEdit2, "abc");
    this->browser.type(page.IWEdit3, "x");
    this->browser.clickItem(page.TIWIPhoneMenu1, 1);
    // The options are stored as text lines in column C5. The fourth line, index 3, holds the
    // fields read below by number. value gives an empty string when the line is missing, so the
    // comparisons fail without an index error.
    const QString options = this->userColumn("C5", this->user).split("\r\n").value(3);
    EXPECT_EQ(substr(8, options), "0") << "the expiry box as left";
    // The junk texts "abc", "abc" and "x" are replaced by the defaults 15, 20 and 30. One of these
    // edits is read-only by now and its number is written all the same.
    EXPECT_EQ(substr(9, options), "15");
    EXPECT_EQ(substr(10, options), "20");
    EXPECT_EQ(substr(11, options), "30");
    EXPECT_EQ(this->session().a_TimpSesiune, 20);
    EXPECT_EQ(this->browser.session()->timeout(), timeout) << "the new session time counts from the next logon";
    EXPECT_EQ(&this->browser.template form<typename TypeParam::Settings>(), &page) << "the page stays";

    this->browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_TRUE(ShowsDesktop<TypeParam>(this->browser));
}

// ---- The text families' setup, help and about ----

template <class Family>
class TextInfoPages : public FamilyTest<typename Family::Pages> {
protected:
    // The way to the settings goes through the desktop's button for both families, so the tests
    // start from the same point whichever family runs.
    typename Family::Settings& openSettings()
    {
        this->addTheUser();
        this->logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
        return OpenFromDesktop<Family, typename Family::Settings>(this->browser, PageKind::Settings);
    }
    // The settings' way to the setup: the phone's button, the wide page's menu item.
    void toSetup()
    {
        auto& settings = this->browser.template form<typename Family::Settings>();
        if constexpr (Family::kWide)
            this->browser.clickItem(settings.TIWIPhoneMenu1, 0);
        else
            this->browser.click(settings.IWButton1);
    }
    // Starts from a newly opened logon page, so no earlier page can be the opener. The page class
    // is fixed at compile time while kind is a run-time value, hence the two branches; a kind
    // other than Help is treated as About.
    void openFromLogon(const char* button, PageKind kind)
    {
        this->template openNew<typename Family::Pages::Logon>(QLatin1String(Family::Pages::kPath));
        if (kind == PageKind::Help)
            OpenThrough<Family, typename Family::Help>(this->browser, button, kind);
        else
            OpenThrough<Family, typename Family::About>(this->browser, button, kind);
    }
};

TYPED_TEST_SUITE(TextInfoPages, TextPageFamilies);

TYPED_TEST(TextInfoPages, TheSetupWritesItsSixCookiesAndLeadsBackToTheSettings)
{
    this->openSettings();
    // The cookies are changed after the settings are open and before the setup is, so what the
    // setup shows comes from this later request.
    this->setCookie(cookies::kDevice, "13");
    this->setCookie(cookies::kDisplay, "-1");
    this->toSetup();
    auto& setup = this->browser.template form<typename TypeParam::Setup>();
    EXPECT_EQ(setup.title(), "Settings");
    EXPECT_EQ(setup.width(), 360) << "the phone's one region";
    EXPECT_FALSE(setup.control(QStringLiteral("TIWGradientLabel1")));
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), 13);
    EXPECT_EQ(setup.IWComboBox1.items().value(13), "Other browser");
    // An index of -1 means that no display is chosen. The page has to carry it through unchanged,
    // and the save further down writes -1 again and not 0.
    EXPECT_EQ(setup.IWComboBox2.itemIndex(), -1);
    this->browser.click(setup.IWButton2);
    EXPECT_EQ(this->familyCookies(), QStringList{}) << "Close writes nothing";
    // form is expected to throw when a page of another class is shown, so the absence of an
    // exception is the check that Close led back to the settings.
    EXPECT_NO_THROW(this->browser.template form<typename TypeParam::Settings>());

    this->toSetup();
    this->browser.click(this->browser.template form<typename TypeParam::Setup>().IWButton1);
    const QStringList order{"Device", "Display", "Call_GSM", "Send_SMS", "DisplayASCII", "Language"};
    // The count is asserted first because the loop indexes the cookie list by position. The loop
    // then compares the order as well as the names.
    ASSERT_EQ(this->familyCookies().size(), order.size()) << "no session cookies";
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(this->familyCookies()[i], this->cookieName(order[i].toLatin1().constData()));
    EXPECT_EQ(this->browser.last().cookies.value(this->cookieName(cookies::kDisplay)).value, "-1");
    EXPECT_EQ(this->browser.last().cookies.value(this->cookieName(cookies::kDevice)).value, "13");
    EXPECT_NO_THROW(this->browser.template form<typename TypeParam::Settings>());
    EXPECT_TRUE(this->session().a_Auth);
}

TYPED_TEST(TextInfoPages, HelpAndAboutReturnToTheirOpenerAndTheManualsFollowTheRequest)
{
    // The language cookie decides the folder of the manual: with 1 the link is
    // /Help/1/Vandrel.pdf. The host and port in front of it come from the request.
    this->setCookie("Language", "1");
    this->openFromLogon("IWButton3", PageKind::Help);
    auto& help = this->browser.template form<typename TypeParam::Help>();
    EXPECT_EQ(help.title(), "Help");
    EXPECT_EQ(help.IWButton1.caption(), "HTML user guide");
    EXPECT_FALSE(help.IWButton5.isEnabled()) << "no user is logged on";
    const auto& manual = this->browser.click(help.IWButton2);
    EXPECT_EQ(manual.kind, wf::AnswerKind::Redirect);
    EXPECT_EQ(manual.location, "http://localhost:8080/Help/1/Vandrel.pdf");
    // The click before this answered with a redirect, so the Help page is opened anew from a logon
    // page before its way back is tried.
    this->openFromLogon("IWButton3", PageKind::Help);
    this->browser.click(this->browser.template form<typename TypeParam::Help>().IWButton6);
    EXPECT_TRUE(ShowsLogon<TypeParam>(this->browser));

    this->openFromLogon("IWButton2", PageKind::About);
    auto& about = this->browser.template form<typename TypeParam::About>();
    EXPECT_EQ(about.title(), "") << "slot 1 as it stands";
    EXPECT_EQ(about.IWLabel2.caption(), "Version V1.5");
    EXPECT_EQ(about.IWLabel4.caption(), "www.trovel.example");
    EXPECT_TRUE(this->browser.last().body.contains("href=\"mailto:office@trovel.example\""));
    this->browser.click(about.IWButton1);
    EXPECT_TRUE(ShowsLogon<TypeParam>(this->browser));

    // The user is added just now, as the checks above need a visitor who is not logged on. The
    // same two pages must then return to the desktop, their new opener.
    this->addTheUser();
    this->logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
    auto& afterLogon = OpenFromDesktop<TypeParam, typename TypeParam::Help>(this->browser, PageKind::Help);
    EXPECT_TRUE(afterLogon.IWButton5.isEnabled());
    this->browser.click(afterLogon.IWButton5);
    EXPECT_TRUE(afterLogon.notice.isShown()) << "this server has no installer";
    EXPECT_TRUE(this->session().a_Auth) << "the session goes on";
    this->browser.click(afterLogon.IWButton6);
    EXPECT_TRUE(ShowsDesktop<TypeParam>(this->browser));
    auto& aboutAfterLogon = OpenFromDesktop<TypeParam, typename TypeParam::About>(this->browser, PageKind::About);
    this->browser.click(aboutAfterLogon.IWButton1);
    EXPECT_TRUE(ShowsDesktop<TypeParam>(this->browser));
}

class TabletTextInfoPages : public TextInfoPages<TabletTextFamily> {};

TEST_F(TabletTextInfoPages, TheHeadingsStandOverTheBarAndTheSiteLabelLeadsAway)
{
    openFromLogon("IWButton3", PageKind::Help);
    auto& help = browser.form<tablettext::TIWTabletTextHelp>();
    EXPECT_EQ(help.IWLabelHeader.caption(), "Help");
    EXPECT_TRUE(help.TIWGradientLabel1.isVisible() && help.TIWGradientLabel2.isVisible());
    // The region starts 10 below the top band, measured from the band's own height, so a taller
    // band has to move it along.
    EXPECT_EQ(help.IWRegion1.top(), help.TIWGradientLabel1.height() + 10);

    openFromLogon("IWButton2", PageKind::About);
    auto& about = browser.form<tablettext::TIWTabletTextAbout>();
    EXPECT_EQ(about.IWLabelHeader.caption(), "About");
    EXPECT_EQ(about.title(), "") << "the title from slot 1 even when empty";
    browser.click(about.IWLabel4);
    // The label answers with a script that changes the browser's location. On the server the About
    // page remains the current form, which the address comparison confirms.
    EXPECT_EQ(browser.last().scripts, QStringList{webforms::locationScript("https://www.trovel.example")});
    EXPECT_EQ(&browser.form<tablettext::TIWTabletTextAbout>(), &about);
}

}  // namespace
