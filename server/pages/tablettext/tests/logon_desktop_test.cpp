// The text families' logon and desktop pages through the headless browser,
// as one table over the text phone and the text tablet: the family's entry,
// captions without pictures, the exit page, the phonebook buttons by the
// rights, and the number box dialling on the simulated exchange. Then what
// the text tablet shows alone: its headers, the clock and the date, and the
// other phones on a line of their own. The shared logon and desktop rules
// are tested with the iPhone.

#include "tablettext/tests/tablettext_fixture.h"

#include "shared/frames/phone_frame.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablettext::TIWTabletTextDesktop;
using tablettext::TIWTabletTextLogon;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

// Drives the text logon and desktop pages in a headless browser, first as typed tests that run
// once for each family in TextFamilies, then as plain tests for the tablet. A test sets cookies,
// rights and options on the fixture, opens the logon or logs on, then works the controls and reads
// captions, session fields and the simulated exchange. TypeParam supplies what differs between the
// families, such as path, width and page classes. What the logon is to see is set before the page
// opens, and exchange events are delivered before the request that should show them.
template <class Pages>
class TextLogonDesktop : public TextFamilyTest<Pages> {};

TYPED_TEST_SUITE(TextLogonDesktop, TextFamilies);

// The root address answers with a redirect chosen by the two cookies. The test compares that
// redirect and then opens the family's path itself. For the tablet the redirect reads /TextAdv
// while the path is /TextAdv/, which is why the table keeps two constants.
TYPED_TEST(TextLogonDesktop, TheSimpleDisplayLeadsToTheTextLogonWithoutPictures)
{
    this->setCookie("Device", TypeParam::kDevice);
    this->setCookie("Display", "1");
    const QString routed = this->browser.open(QStringLiteral("/")).redirect;
    EXPECT_EQ(routed, TypeParam::kRouted);
    this->browser.open(QLatin1String(TypeParam::kPath));
    auto& page = this->browser.template form<typename TypeParam::Logon>();
    EXPECT_EQ(page.design(), wf::Design::Classic);
    EXPECT_EQ(page.width(), TypeParam::kWidth);
    EXPECT_EQ(page.title(), "Authentification");
    EXPECT_EQ(page.TIWIPhoneStyle1.homeScreenIcon(), "/Files/icon_desktop.png");
    EXPECT_EQ(page.IWButton1.caption(), "Logon");
    EXPECT_EQ(page.IWButton2.caption(), "About");
    EXPECT_EQ(page.IWButton3.caption(), "Help");
    EXPECT_EQ(page.IWButton4.caption(), "Exit");
    EXPECT_FALSE(page.renderPage().contains("<img")) << "no pictures";

    // Exit ends the session, so the answer is a closing text and no form. Its link has to carry
    // the family's own path, or the user would start again somewhere else.
    this->browser.click(page.IWButton4);
    EXPECT_EQ(this->browser.last().kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(this->browser.last().body.contains(QStringLiteral("<a href=%1>Start <b>Vandrel</b></a>")
                                                       .arg(QLatin1String(TypeParam::kPath))));
}

// A logon page left open past its session: its post starts a new session
// and logs on with what was typed.
TYPED_TEST(TextLogonDesktop, ALogonPageLeftOpenPastItsSessionStillLogsOn)
{
    this->addTheUser();
    auto& page = this->template openNew<typename TypeParam::Logon>(QLatin1String(TypeParam::kPath));
    wf::PostedValues fields;
    // The post is put together by hand, because the browser has no session left to send it for
    // once the time has run out. Track id, form class and form id are read now, while the session
    // and its page still exist.
    fields.set("__track", this->browser.session()->trackId());
    fields.set("__form", page.className());
    fields.set("__fid", QString::number(page.id()));
    fields.set("TIWUserName", "ion");
    fields.set("TIWPassword", "pw");
    fields.set("__ev", "IWButton1:click");
    // Two minutes outlast the session of a logon page nobody has used. The assertion after it
    // makes sure that the post really meets an ended session and not a live one.
    this->browser.advance(std::chrono::minutes(2));
    ASSERT_EQ(this->browser.session(), nullptr);
    this->browser.post(fields);
    ASSERT_NE(dynamic_cast<typename TypeParam::Desktop*>(this->browser.currentForm()), nullptr);
    EXPECT_EQ(this->session().a_User, "ion");

    // Another page of the ended session leads to the logon again.
    fields.set("__form", "TIWPhoneTextAgenda");
    // A whole day ends the logged-on session too. The fields still hold the user name and
    // password, but with another form class they bring a time-out answer and no logon.
    this->browser.advance(std::chrono::hours(24));
    this->browser.post(fields);
    EXPECT_EQ(this->browser.last().kind, wf::AnswerKind::TimedOut);
}

TYPED_TEST(TextLogonDesktop, CookiesAndAFailedLogon)
{
    this->addTheUser();
    // The cookies come before openNew, since the page takes them over as it opens: Pause_Dial 0
    // becomes "p" in the session, and SaveAuth ticks the box although it is written in capitals.
    this->setCookie("Pause_Dial", "0");
    this->setCookie("Call_GSM", "4");
    this->setCookie("SaveAuth", "TRUE");
    this->setCookie("UserName", "ion");
    auto& page = this->template openNew<typename TypeParam::Logon>(QLatin1String(TypeParam::kPath));
    EXPECT_EQ(this->session().a_PauseDial, "p");
    EXPECT_TRUE(page.IWSaveAuth.isChecked());
    EXPECT_EQ(page.TIWUserName.text(), "ion");
    const int gsm = this->session().a_Action_GSM;

    this->browser.type(page.TIWPassword, QStringLiteral("wrong"));
    this->browser.click(page.IWButton1);
    // Equal addresses prove that the same page object answers the failed logon. The password is
    // emptied and the user name kept, so the second try types the password alone.
    EXPECT_EQ(&this->browser.template form<typename TypeParam::Logon>(), &page);
    EXPECT_EQ(page.TIWHTMLLabel3.html(), "Authentification error");
    EXPECT_EQ(page.TIWPassword.text(), "");
    EXPECT_EQ(page.TIWUserName.text(), "ion");
    EXPECT_EQ(this->session().a_Action_GSM, gsm) << "\"4\" leaves the mode";

    this->browser.type(page.TIWPassword, QStringLiteral("pw"));
    this->browser.click(page.IWButton1);
    this->browser.template form<typename TypeParam::Desktop>();
    EXPECT_TRUE(this->session().a_Auth);
    // The value came in as TRUE and goes out as True: the logon writes its own spelling and does
    // not echo the cookie it read.
    EXPECT_EQ(this->written("SaveAuth"), "True");
}

TYPED_TEST(TextLogonDesktop, RefusedPhonebooksAreDisabledButtonsAndLogoutReturns)
{
    // Rights have to be set before logOn, because the session takes them over there. Two
    // phonebooks are refused and the personal one is left, so the test sees enabled and disabled
    // buttons side by side.
    this->rights.internal = false;
    this->rights.common = false;
    auto& page = this->logOn();
    EXPECT_EQ(page.title(), "Desktop");
    EXPECT_EQ(page.IWButton1.caption(), "Personal Agenda");
    EXPECT_EQ(page.IWButton9.caption(), "Abount");
    EXPECT_TRUE(page.IWButton1.isEnabled());
    EXPECT_FALSE(page.IWButton2.isEnabled());
    EXPECT_FALSE(page.IWButton3.isEnabled());
    EXPECT_EQ(page.IWLabelPhone.caption(), TypeParam::kDeskPhone);
    EXPECT_FALSE(page.renderPage().contains("<img"));

    // Logging out shows the logon page again and clears a_Auth, but not the access rights. Code
    // that needs a logged-on user must therefore test a_Auth and not a right.
    this->browser.click(page.IWButton11);
    this->browser.template form<typename TypeParam::Logon>();
    EXPECT_FALSE(this->session().a_Auth);
    EXPECT_TRUE(this->session().a_AccessPersonal) << "the rights stay until the next logon";
}

TYPED_TEST(TextLogonDesktop, TheNumberBoxDialsAndTheButtonHangsUpABusyLine)
{
    // The lines are started before the logon so that the desktop finds them when it is first
    // shown.
    this->startUserLines();
    auto& page = this->logOn();
    EXPECT_EQ(page.IWButton8.caption(), "Dial");
    // Enter in the box dials.
    EXPECT_EQ(page.enterEventOf(page.IWEditTel), "IWButton8:click");
    // The scripted way is covered by the event name above. With script switched off, Enter has to
    // reach the same dial handler through the plain form.
    this->browser.setScript(false);
    this->browser.type(page.IWEditTel, QStringLiteral("+40 21-312p5"));
    this->browser.enter();
    ASSERT_EQ(this->exchange->calls().size(), 1);
    // Traced: "+" gives 00, then 40, the space goes, 21, the "-" goes, 312, the "p" goes, 5, which
    // joins to 0040213125.
    EXPECT_EQ(this->exchange->calls().first().calledNumber, "0040213125") << "\"+\" is 00, \"-\" and \"p\" dropped";
    // The dial's own answer shows what the exchange reported for it.
    EXPECT_EQ(page.IWLabel1.caption(), "DIALING 0040213125");
    EXPECT_EQ(page.IWButton8.caption(), "Hung up");

    // And the hang-up's answer the line it left, at once.
    this->browser.type(page.IWEditTel, QStringLiteral("999"));
    // The same button dials or hangs up depending on the line's state, not on the box. 999 is
    // typed to show that a filled box does not start a second call while the first one stands.
    this->browser.click(page.IWButton8);
    EXPECT_TRUE(this->exchange->calls().isEmpty()) << "a busy line is hung up, nothing dialled";
    EXPECT_EQ(page.IWButton8.caption(), "Dial");
    EXPECT_EQ(page.IWLabel1.caption(), "Ion Pop");

    // A reload of the page reads the lines afresh.
    const int id = this->exchange->placeIncomingCall("201", "0721555999");
    // Events of the exchange reach the server through deliver, so it comes before the page is
    // opened again. The reference to the page stays usable after the reload, as the running
    // session keeps its form.
    this->deliver();
    this->browser.open(QLatin1String(TypeParam::kPath));
    EXPECT_EQ(page.IWButton8.caption(), "Hung up");
    this->exchange->hangUp(id);
    this->deliver();
    this->browser.open(QLatin1String(TypeParam::kPath));
    EXPECT_EQ(page.IWButton8.caption(), "Dial");

    // Ringing turns the caption to the hang-up text as well.
    this->exchange->placeIncomingCall("201", "0721555123", "Caller", CallOrigin::External);
    this->deliver();
    this->browser.click(page.IWButtonCTI);
    EXPECT_EQ(page.IWLabel1.caption(), "RINGING 0721555123");
    EXPECT_EQ(page.IWButton8.caption(), "Hung up");
}

TYPED_TEST(TextLogonDesktop, WithoutTheDeskTelephoneTheBoxOpensATelLink)
{
    // With cti off there is no desk telephone, so its label is empty and the number goes to the
    // device. The tel link takes "+40 21" as typed, without the 00 and the dropped space of a dial
    // through the exchange.
    this->options.cti = false;
    this->rights.dialGsm = true;
    auto& page = this->logOn();
    EXPECT_EQ(page.IWLabelPhone.caption(), "");
    this->browser.type(page.IWEditTel, QStringLiteral("+40 21"));
    const auto& a = this->browser.click(page.IWButton8);
    EXPECT_TRUE(a.scripts.contains(wf::locationScript(QStringLiteral("tel:+40 21"))));
}

class TabletTextLogonDesktop : public TabletTextTest {};

TEST_F(TabletTextLogonDesktop, TheLogonHasItsHeadingAndNoThinScrollBars)
{
    auto& page = openNew<TIWTabletTextLogon>(QStringLiteral("/TextAdv/"));
    EXPECT_EQ(page.IWLabelHeader.caption(), "Authentification") << "no translation of slot 1";
    EXPECT_TRUE(page.TIWGradientLabel1.isVisible() && page.TIWGradientLabel2.isVisible());
    // Twice the left margin plus the width equals the page width just when both margins are equal:
    // a column 320 wide, for instance, would have to start at 224.
    EXPECT_EQ(page.IWRegion1.left() * 2 + page.IWRegion1.width(), 768) << "the form in a centred column";
    // The lower band has to lie between the save box and the second button, so its top is compared
    // with both neighbours and not with a fixed number.
    EXPECT_GT(page.TIWGradient2.top(), page.IWSaveAuth.top());
    EXPECT_LT(page.TIWGradient2.top(), page.IWButton2.top());
    EXPECT_FALSE(page.extraHeader().contains(PhoneScrollBarStyle()));

    // The other pages keep the thin scroll bars.
    TIWTabletTextDesktop& desktop = logOn();
    EXPECT_TRUE(desktop.extraHeader().contains(PhoneScrollBarStyle()));
}

TEST_F(TabletTextLogonDesktop, TheDesktopShowsClockDateAndHeader)
{
    TIWTabletTextDesktop& page = logOn();
    EXPECT_EQ(page.IWLabelHeader.caption(), "Desktop");
    EXPECT_EQ(page.height(), 564);
    EXPECT_EQ(page.IWRegion3.name(), "IWRegion3");
    const QString body = page.renderPage();
    EXPECT_TRUE(body.contains("id=\"TIWClock1\""));
    EXPECT_TRUE(body.contains(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    // Clock and date are compared by the address of their parent: they must sit inside IWRegion3,
    // since their positions count from the region that holds them.
    EXPECT_EQ(&page.TIWClock1.parent(), &page.IWRegion3);
    EXPECT_EQ(&page.TIWDateLabel1.parent(), &page.IWRegion3);
    EXPECT_EQ(page.IWLabel3.caption(), "");

}

TEST_F(TabletTextLogonDesktop, TheOtherPhonesHaveTheirOwnLine)
{
    startUserLines();
    TIWTabletTextDesktop& page = logOn();
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone extension");

    // The call goes to 202, while the tests of the user's own line ring 201. Its state therefore
    // belongs in IWLabel3, and the label naming the desk phone must not change.
    const int call = exchange->placeIncomingCall("202", "0721555123", "Caller", CallOrigin::External);
    deliver();
    browser.click(page.IWButtonDSS1);
    EXPECT_EQ(page.IWLabel3.caption(), "SIP: RINGING 0721555123");
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone extension") << "the selectors name the phone";

    // The line has to be idle before the second selector is clicked, and deliver makes the server
    // learn of it. Otherwise the empty caption would not show that an idle phone clears the text.
    exchange->disconnect(call);
    deliver();
    browser.click(page.IWButtonDSS2);
    EXPECT_EQ(page.IWLabel3.caption(), "") << "an idle phone clears the line";
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone extension");
}

}  // namespace
