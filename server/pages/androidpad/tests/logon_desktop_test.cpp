// The Android tablet logon and desktop pages through the headless browser:
// what the family does differently from the shared logon and desktop (the
// device in the footer, the closing page with its way back, the restricted
// user kept out of options, call log, users and the dial picture, the empty
// third display line). The shared rules themselves are tested with the
// iPhone pages.

#include "androidpad/tests/androidpad_fixture.h"

#include "core_lock.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using androidpad::TIWAndroidPadDesktop;
using androidpad::TIWAndroidPadLogon;
namespace CallOrigin = vandrel::telephony::CallOrigin;

namespace {

class AndroidPadLogonDesktop : public AndroidPadTest {};

TEST_F(AndroidPadLogonDesktop, TheFooterNamesTheDeviceFromItsCookieOrItsUserAgent)
{
    struct Row {
        const char* name;
        QString agent;
        const char* device;  // the Device cookie, or none
        const char* routed;  // where "/" leads
        const char* footer;
    };
    const QString safari = QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) "
                                          "Version/17.0 Safari/605.1.15");
    const Row rows[] = {
        {"Device cookie 4 with blanks", kChromeAgent, " 4 ", "/AndroidPad", "AndroidPad"},
        {"Chrome, whose agent also names Safari", kChromeAgent, nullptr, "/Chrome", "Chrome"},
        {"Safari", safari, nullptr, "/Safari", "Safari"},
        {"a Device cookie that names nothing", kChromeAgent, "-1", "/Chrome", "Chrome"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        browser.setUserAgent(r.agent);
        if (r.device)
            setCookie("Device", QLatin1String(r.device));
        else
            browser.removeCookie(cookieName("Device"));
        browser.removeCookie(QStringLiteral("IntraWeb_Vandrel_8080"));
        const QString routed = browser.open(QStringLiteral("/")).redirect;
        EXPECT_EQ(routed, QLatin1String(r.routed));
        TIWAndroidPadLogon& page = browser.open<TIWAndroidPadLogon>(routed);
        EXPECT_EQ(page.TIWIPhoneFooter1.caption(), QLatin1String(r.footer));
    }

    TIWAndroidPadLogon& page = browser.form<TIWAndroidPadLogon>();
    EXPECT_EQ(page.width(), 768);
    EXPECT_EQ(page.TIWIPhoneHeader1.caption(), "Authentification");
    EXPECT_EQ(page.title(), "Authentification");
    const wf::Image* pictures[] = {&page.TIWAdvImage1, &page.TIWAdvImage2, &page.TIWAdvImage3};
    const char* files[] = {"icon_information.png", "icon_help.png", "icon_close.png"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pictures[i]->picture(), QStringLiteral("/Files/Pad/") + QLatin1String(files[i]));
        EXPECT_EQ(pictures[i]->width(), 72);
    }
    EXPECT_EQ(page.TIWAdvImage1.name(), "TIWAdvImage1");
    EXPECT_FALSE(page.IWLabel6.caption().isEmpty()) << "the credit";
    EXPECT_EQ(&page.TIWUserName.parent(), static_cast<wf::Container*>(&page.IWRegion1));
}

TEST_F(AndroidPadLogonDesktop, ARememberedLogonStaysTheCoresTokenAndTheExitOffersTheStart)
{
    addTheUser();
    ASSERT_EQ(logOnAs("ion", "pw", true).kind, wf::AnswerKind::Page);
    const QString token = written("Password");
    EXPECT_NE(token, "pw");

    session().a_TipHelp = 2;
    browser.click(browser.form<TIWAndroidPadDesktop>().TIWAdvImage11);
    TIWAndroidPadLogon& again = browser.form<TIWAndroidPadLogon>();
    EXPECT_EQ(session().a_TipHelp, 2) << "the family keeps the help kind";
    EXPECT_EQ(again.TIWUserName.text(), "ion");
    EXPECT_TRUE(again.TIWPassword.text().isEmpty()) << "the token never goes into the field";
    browser.click(again.TIWIPhoneButton1);
    EXPECT_TRUE(session().a_Auth);

    TIWAndroidPadLogon& exit = openNew<TIWAndroidPadLogon>(QStringLiteral("/AndroidPad/"));
    const auto& closed = browser.click(exit.TIWAdvImage3);
    EXPECT_EQ(closed.kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(closed.body.contains(">Start <b>Vandrel</b></a>"));
    EXPECT_TRUE(closed.body.contains("/AndroidPad/")) << "the way back to the family's start";
}

TEST_F(AndroidPadLogonDesktop, TheDesktopShowsTheClockDateAnEmptyThirdLineAndTheCredit)
{
    TIWAndroidPadDesktop& page = logOn();
    EXPECT_EQ(page.TIWIPhoneFooter1.caption(), "Chrome");
    EXPECT_EQ(page.IWLabelPhone.caption(), "DeskPhone extension");
    EXPECT_EQ(page.TIWAdvImage8.picture(), "/Files/Pad/icon_dial.png");
    const QString body = browser.last().body;
    EXPECT_TRUE(body.contains("id=\"TIWClock1\"") && body.contains("id=\"TIWDateLabel1\""));
    EXPECT_EQ(&page.IWLabel3.parent(), static_cast<wf::Container*>(&page.IWRegion2)) << "on the display";
    EXPECT_TRUE(page.IWLabel3.caption().isEmpty());
    EXPECT_GT(page.IWLabel3.top(), page.IWLabel2.top());
    EXPECT_TRUE(body.contains("id=\"IWRegionCredit\"") && body.contains("Vandrel company phonebook")) << "the credit";
}

// Restricted or not, with or without phonebook rights: what each picture
// of the desktop gives.
TEST_F(AndroidPadLogonDesktop, TheRestrictionGuardsTheDesktopsPictures)
{
    startUserLines();
    options.keys = {{"204", "Dan"}};
    struct Row {
        const char* name;
        bool restricted, phonebooks;
        // The notice of search, options, call log and users (0: opens).
        int search, settings, callLog, users;
        bool dialPicture;  // the dial picture opens its dialog
    };
    const Row rows[] = {
        {"free, with phonebooks", false, true, 0, 0, 0, 0, true},
        {"free, without phonebooks", false, false, 0, 0, 0, 0, true},
        {"restricted, with phonebooks", true, true, 0, 5, 6, 7, false},
        {"restricted, without phonebooks", true, false, 4, 5, 6, 7, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rights.restricted = r.restricted;
        rights.personal = rights.internal = rights.common = r.phonebooks;
        sql("DELETE FROM Users");
        user.clear();
        TIWAndroidPadDesktop* page = &logOn();
        struct Picture {
            wf::Image TIWAndroidPadDesktop::*image;
            int notice;
        };
        const Picture pictures[] = {{&TIWAndroidPadDesktop::TIWAdvImage4, r.search},
                                    {&TIWAndroidPadDesktop::TIWAdvImage5, r.settings},
                                    {&TIWAndroidPadDesktop::TIWAdvImage6, r.callLog},
                                    {&TIWAndroidPadDesktop::TIWAdvImage7, r.users}};
        for (const Picture& p : pictures) {
            SCOPED_TRACE((page->*p.image).name().toStdString());
            int shown = 0;
            browser.click(page->*p.image);
            if (!dynamic_cast<TIWAndroidPadDesktop*>(browser.currentForm())) {
                // The page opened; back to a desktop of a new logon.
                page = &logOn();
            } else if (page->TIWAdvMessageDialog2.isShown()) {
                const QString notes = page->TIWAdvMessageDialog2.notesHtml();
                const char* words[] = {"", "", "", "", "Advanced filter", "Options", "History commands", "Users"};
                for (int n = 4; n <= 7; ++n)
                    if (notes.contains(QStringLiteral("&quot;%1&quot;").arg(QLatin1String(words[n]))))
                        shown = n;
                browser.clickButton(page->TIWAdvMessageDialog2, 100);
            } else {
                shown = -1;
            }
            EXPECT_EQ(shown, p.notice);
        }

        browser.click(page->TIWAdvImage8);
        EXPECT_EQ(page->TIWAdvMessageDialog1.isShown(), r.dialPicture);
        if (page->TIWAdvMessageDialog1.isShown())
            browser.clickButton(page->TIWAdvMessageDialog1, 101);

        // A key dials through the desk telephone, for a restricted user too.
        const auto& k = browser.click(page->IWBLF1);
        EXPECT_TRUE(k.scripts.isEmpty());
        bool desk = false;
        for (const auto& c : exchange->calls())
            desk = desk || (c.extension == "201" && c.calledNumber == "204" && c.origin == CallOrigin::Outbound);
        EXPECT_TRUE(desk);
        for (const auto& c : exchange->calls()) {
            try {
                exchange->hangUp(c.id);
            } catch (const telephony::TelephonyError&) {
            }
        }
        deliver();
    }
}

}  // namespace
