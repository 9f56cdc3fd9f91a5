// The tablet logon, desktop, search, help and about pages through the
// headless browser: what the family does differently from the shared pages
// (the wide classic frame, the routed browser paths and the exit page that
// leads back to them, the desktop's seven notices with the phone folder's
// picture, "Calling ", the maker's links of the about page, the search's
// clear answered by a whole page).

#include "tablet/tests/tablet_fixture.h"

#include "tablet/tablet_about.h"
#include "tablet/tablet_help.h"
#include "tablet/tablet_search.h"

#include "webforms/html.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using namespace vandrel::pages::tablet;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

class TabletPagesTest : public TabletTest {};

TEST_F(TabletPagesTest, ADesktopFirefoxGetsTheTabletLogonAndItsExitLeadsBackToFirefox)
{
    // The server core routes a desktop browser to one of the family's paths.
    browser.open<TIWTabletLogon>(browser.open(QStringLiteral("/")).redirect);
    browser.removeCookie(QStringLiteral("IntraWeb_Vandrel_8080"));
    setCookie("Device", " 5 ");
    TIWTabletLogon& page = browser.open<TIWTabletLogon>(QStringLiteral("/Firefox/"));
    EXPECT_NE(session().a_BrowserName, "SmartPhone") << "the Device cookie is not read";
    EXPECT_EQ(page.design(), wf::Design::Classic);
    EXPECT_EQ(page.width(), 768);
    EXPECT_EQ(page.IWLabelHeader.caption(), "Authentification");
    EXPECT_EQ(page.title(), "Authentification");
    EXPECT_EQ(page.TIWAdvImage1.picture(), "/Files/Pad/icon_information.png");
    EXPECT_EQ(page.TIWAdvImage2.picture(), "/Files/Pad/icon_help.png");
    EXPECT_EQ(page.TIWAdvImage3.picture(), "/Files/Pad/icon_close.png");

    browser.click(page.TIWAdvImage2);
    auto& help = browser.form<TIWTabletHelp>();
    EXPECT_EQ(help.IWLabelHeader.caption(), "Help");
    EXPECT_EQ(help.title(), "Help");
    EXPECT_EQ(help.IWButton6.caption(), "Închide") << "back to the logon page that opened it";
    browser.click(help.IWButton6);
    browser.click(browser.form<TIWTabletLogon>().TIWAdvImage3);
    EXPECT_EQ(browser.last().kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(browser.last().body.contains("<a href=/Firefox/>Start <b>Vandrel</b></a>"));

    // Every browser path leads to the family.
    for (const char* path : {"/Tablet/", "/IE/", "/Opera/", "/Netscape/", "/Browser/"}) {
        SCOPED_TRACE(path);
        browser.removeCookie(QStringLiteral("IntraWeb_Vandrel_8080"));
        browser.open<TIWTabletLogon>(QLatin1String(path));
    }
}

TEST_F(TabletPagesTest, TheDesktopShowsItsNoticesOnceAndCallsOnTheExchange)
{
    rights.personal = rights.internal = rights.common = false;
    startUserLines();
    TIWTabletDesktop& page = logOn();
    EXPECT_EQ(page.height(), 787);
    EXPECT_EQ(page.IWLabelHeader.caption(), "Desktop");
    EXPECT_EQ(page.TIWAdvImage1.picture(), "/Files/Pad/icon_personal_agenda.png");
    EXPECT_EQ(page.TIWAdvImage1.width(), 72);
    EXPECT_EQ(&page.TIWClock1.parent(), static_cast<wf::Container*>(&page.IWRegion2)) << "on the display";
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone extension");

    const struct {
        wf::Image* image;
        int notice;
        const char* name;
    } rows[] = {{&page.TIWAdvImage1, 1, "Personal Agenda"},
                {&page.TIWAdvImage2, 2, "Internal Agenda"},
                {&page.TIWAdvImage3, 3, "Common Agenda"},
                {&page.TIWAdvImage4, 4, "Advanced filter"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        browser.click(*r.image);
        EXPECT_EQ(&browser.form<TIWTabletDesktop>(), &page);
        ASSERT_TRUE(page.TIWAdvMessageDialog2.isShown());
        EXPECT_EQ(page.TIWAdvMessageDialog2.notesHtml(),
                  QStringLiteral("<img src=\"/Files/Phone/icon_error32.png\" /><BR>You don&#39;t have rights to "
                                 "access &quot;%1&quot;<BR><BR>Please conntact the system administrator!")
                      .arg(QLatin1String(r.name)));
        browser.clickButton(page.TIWAdvMessageDialog2, 100);
        browser.open(QStringLiteral("/Tablet/"));
        EXPECT_FALSE(page.TIWAdvMessageDialog2.isShown()) << "shown once";
    }
    session().a_TipMesaj = 7;
    browser.open(QStringLiteral("/Tablet/"));
    EXPECT_TRUE(page.TIWAdvMessageDialog2.notesHtml().contains("&quot;Users&quot;")) << "the family shows notice 7";

    browser.click(page.TIWAdvImage8);
    ASSERT_TRUE(page.TIWAdvMessageDialog1.isShown());
    EXPECT_TRUE(page.TIWAdvMessageDialog1.notesHtml().startsWith("<img src=\"/Files/Pad/icon_CTI_phone.png\""));
    browser.dialogInput(page.TIWAdvMessageDialog1, "+40 21-312");
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    deliver();
    ASSERT_EQ(exchange->calls().size(), 1);
    EXPECT_EQ(exchange->calls().first().calledNumber, "004021312");
    EXPECT_EQ(page.IWLabel1.caption(), "DIALING 004021312") << "as the exchange reported the call";
    exchange->hangUp(exchange->calls().first().id);
    deliver();

    // A display that does not follow the lines shows what was dialled.
    session().a_ActualizareDateActiva = false;
    browser.click(page.TIWAdvImage8);
    browser.dialogInput(page.TIWAdvMessageDialog1, "+40 21-312");
    browser.clickButton(page.TIWAdvMessageDialog1, 100);
    EXPECT_EQ(page.IWLabel1.caption(), "Calling +40 21-312");
}

TEST_F(TabletPagesTest, TheAboutPagesEmblemAndWebSiteLabelOpenTheSameAddress)
{
    TIWTabletLogon& logon = openNew<TIWTabletLogon>(QStringLiteral("/Tablet/"));
    browser.click(logon.TIWAdvImage1);
    auto& about = browser.form<TIWTabletAbout>();
    EXPECT_EQ(about.IWLabelHeader.caption(), "About");
    EXPECT_EQ(about.TIWAdvImage1.picture(), "/Files/Pad/icon_about.png");
    EXPECT_EQ(about.TIWAdvImage2.picture(), "/Files/icon_trovel.png");
    const QStringList emblem = browser.click(about.TIWAdvImage2).scripts;
    EXPECT_EQ(emblem, QStringList{wf::locationScript(QLatin1String(kMakerWebSite))});
    EXPECT_EQ(browser.click(about.IWLabel4).scripts, emblem);
    EXPECT_EQ(browser.click(about.IWLabel5).scripts,
              QStringList{wf::locationScript(QStringLiteral("mailto:") + QLatin1String(kMakerEmail))});
    browser.click(about.IWButton1);
    browser.form<TIWTabletLogon>();
}

TEST_F(TabletPagesTest, TheSearchOpensTheAgendaAndItsClearAnswersWithTheWholePage)
{
    contact(kCommonAgenda, "Ana", "Acme");
    contact(kCommonAgenda, "Bob", "Beta");
    browser.click(logOn().TIWAdvImage4);
    auto& search = browser.form<TIWTabletSearch>();
    EXPECT_EQ(search.height(), 618);
    EXPECT_EQ(search.IWLabelHeader.caption(), "Advanced filter");
    EXPECT_EQ(search.TIWIPhoneButton3.caption(), "Desktop");

    browser.type(search.IWFilterName, "Old");
    browser.select(search.IWComboBox1, 2);
    EXPECT_EQ(browser.click(search.TIWIPhoneButton2).kind, wf::AnswerKind::Page);
    EXPECT_EQ(search.IWFilterName.text(), "");
    EXPECT_EQ(search.IWComboBox1.itemIndex(), 0);

    browser.select(search.IWComboBox1, 2);
    browser.type(search.IWFilterCompany, "Acme");
    browser.click(search.TIWIPhoneButton1);
    auto& agenda = browser.form<TIWTabletAgenda>();
    EXPECT_EQ(agenda.TIWIPhoneHeader1.caption(), "Ana (Common Agenda)");
    EXPECT_EQ(agenda.TIWIPhoneList1.count(), 2) << "one section, one contact";

    browser.clickItem(agenda.TIWIPhoneMenu1, 2);
    browser.form<TIWTabletSearch>();
    browser.click(browser.form<TIWTabletSearch>().TIWIPhoneButton3);
    browser.form<TIWTabletDesktop>();
}

}  // namespace
