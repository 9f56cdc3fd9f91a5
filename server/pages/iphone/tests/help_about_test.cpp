/*
 * Tests the help and about pages of the iPhone family by clicking through a scripted browser. The
 * tests start at the logon page, or at the desktop once the user "ion" is logged on, and follow
 * the icons from there, so the way into a page and the way back are tested along with its content.
 * Answers are told apart by kind: a redirect for a manual, a file for the installer, scripts for
 * links that leave the page standing. Cookies and texts have to be set before the logon page
 * opens, because the session takes its language at that moment.
 */
#include "iphone/tests/iphone_fixture.h"

#include "iphone/iphone_about.h"
#include "iphone/iphone_desktop.h"
#include "iphone/iphone_help.h"
#include "iphone/iphone_logon.h"

#include <QDir>
#include <QFile>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneAbout;
using iphone::TIWiPhoneDesktop;
using iphone::TIWiPhoneHelp;
using iphone::TIWiPhoneLogon;

namespace {

class HelpAbout : public IPhoneTest {
protected:
    TIWiPhoneLogon& logon() { return openNew<TIWiPhoneLogon>(QStringLiteral("/iPhone/")); }

    // Adds the user before logging on, so a test calls this once and takes later desktop pages
    // from browser.form.
    TIWiPhoneDesktop& desktop()
    {
        addUser("ion", "pw");
        logOnAs("ion", "pw");
        return browser.form<TIWiPhoneDesktop>();
    }

    // Opens a new logon page at each call, which lets a loop start over after an answer that
    // redirected the browser.
    TIWiPhoneHelp& helpFromLogon()
    {
        browser.click(logon().TIWAdvImage2);
        return browser.form<TIWiPhoneHelp>();
    }
};

}  // namespace

TEST_F(HelpAbout, TheManualsAreOnTheRequestsSchemeHostAndPortInTheSessionsLanguage)
{
    struct Row {
        const char* name;
        bool secure;
        int port;
        const char* language;
        const char* base;
        const char* folder;
    };
    const Row rows[] = {
        {"HTTP, language 1", false, 8080, nullptr, "http://localhost:8080", "1"},
        {"HTTPS", true, 8090, nullptr, "https://localhost:8090", "1"},
        {"Language cookie 2", false, 8080, "2", "http://localhost:8080", "2"},
    };
    const char* const paths[] = {"/Help/%1/index.htm", "/Help/%1/Vandrel.pdf", "/HelpClient/%1/index.htm",
                                 "/HelpClient/%1/Client_Vandrel.pdf"};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        browser.setSecure(r.secure);
        browser.setPort(r.port);
        // A null language sends no cookie, and the expected folder is then 1. The loop never
        // removes the cookie, so rows without a language have to stand before the row that sets
        // one.
        if (r.language)
            setCookie("Language", QLatin1String(r.language));
        for (int kind = 0; kind < 4; ++kind) {
            TIWiPhoneHelp& page = helpFromLogon();
            webforms::Button* buttons[] = {&page.TIWIPhoneButton1, &page.TIWIPhoneButton2, &page.TIWIPhoneButton3,
                                           &page.TIWIPhoneButton4};
            const auto& a = browser.click(*buttons[kind]);
            EXPECT_EQ(a.kind, wf::AnswerKind::Redirect);
            EXPECT_EQ(a.location, QLatin1String(r.base) + QString::fromLatin1(paths[kind]).arg(QLatin1String(r.folder)));
        }
    }
}

TEST_F(HelpAbout, AnAddressWithoutAPortKeepsItsHost)
{
    // The second argument picks the manual in the order of the buttons, from 0 to 3, and the third
    // is the language folder. The base is taken as it stands, with or without a port.
    EXPECT_EQ(HelpController::ManualUrl(QStringLiteral("http://phones.example"), 0, 1),
              "http://phones.example/Help/1/index.htm");
    EXPECT_EQ(HelpController::ManualUrl(QStringLiteral("https://phones.example:8443"), 3, 0),
              "https://phones.example:8443/HelpClient/0/Client_Vandrel.pdf");
    // Kinds just outside 0 to 3, on either side, give an empty address instead of a wrong one.
    EXPECT_TRUE(HelpController::ManualUrl(QStringLiteral("http://h:1"), 4, 1).isEmpty());
    EXPECT_TRUE(HelpController::ManualUrl(QStringLiteral("http://h:1"), -1, 1).isEmpty());
}

TEST_F(HelpAbout, WithoutTextsThePagesShowTheirBuiltInTexts)
{
    TIWiPhoneHelp& help = helpFromLogon();
    EXPECT_EQ(help.IWLabelHeader.caption(), "Help");
    EXPECT_EQ(help.title(), "Help");
    EXPECT_EQ(help.TIWIPhoneButton1.caption(), "HTML user guide");
    EXPECT_EQ(help.TIWIPhoneButton5.caption(), "Client Vandrel");
    EXPECT_EQ(help.TIWIPhoneButton6.caption(), QString::fromUtf8("Închide"));

    // Closing the help leads back to the logon page, whose other icon opens the about page.
    browser.click(help.TIWIPhoneButton6);
    browser.click(browser.form<TIWiPhoneLogon>().TIWAdvImage1);
    auto& about = browser.form<TIWiPhoneAbout>();
    EXPECT_EQ(about.IWLabelHeader.caption(), "About");
    EXPECT_EQ(about.IWLabel2.caption(), "Version V1.5");
    EXPECT_EQ(about.TIWIPhoneButton1.caption(), "OK");
    EXPECT_EQ(about.TIWAdvImage1.picture(), "/Files/Phone/icon_about.png");
    EXPECT_EQ(about.TIWAdvImage2.picture(), "/Files/icon_trovel.png");
}

TEST_F(HelpAbout, TheVersionLineTakesTheWordOfSlotTwo)
{
    data.TextTable[278] = QStringList{"Despre"};
    data.TextTable[281] = QStringList{"Versiunea"};
    // Each list above holds one text, at index 0. Without this cookie the language would be 1,
    // which the lists lack, and the built-in texts would show.
    setCookie("Language", "0");
    browser.click(logon().TIWAdvImage1);
    auto& about = browser.form<TIWiPhoneAbout>();
    EXPECT_EQ(about.IWLabel2.caption(), "Versiunea V1.5");
    EXPECT_EQ(about.title(), "Despre");
}

TEST_F(HelpAbout, TheMakersLinksOpenInThePhone)
{
    browser.click(logon().TIWAdvImage1);
    auto& about = browser.form<TIWiPhoneAbout>();
    for (webforms::Control* c : std::initializer_list<webforms::Control*>{&about.IWLabel4, &about.TIWAdvImage2}) {
        const auto& a = browser.click(*c);
        // The link travels as a script inside the answer, not as a redirect, which is why the same
        // page object is still current at the end.
        EXPECT_EQ(a.scripts, QStringList{wf::locationScript(QLatin1String(kMakerWebSite))});
    }
    EXPECT_EQ(browser.click(about.IWLabel5).scripts,
              QStringList{wf::locationScript(QStringLiteral("mailto:") + QLatin1String(kMakerEmail))});
    EXPECT_EQ(&browser.form<TIWiPhoneAbout>(), &about) << "the page stays";
}

TEST_F(HelpAbout, BothPagesReturnToThePageThatOpenedThem)
{
    // Opened from the logon page.
    browser.click(helpFromLogon().TIWIPhoneButton6);
    browser.click(browser.form<TIWiPhoneLogon>().TIWAdvImage1);
    browser.click(browser.form<TIWiPhoneAbout>().TIWIPhoneButton1);
    // Fetching the form is the check itself: the logon page has to be the current one again.
    browser.form<TIWiPhoneLogon>();

    // Opened from the desktop.
    browser.click(desktop().TIWAdvImage10);
    browser.click(browser.form<TIWiPhoneHelp>().TIWIPhoneButton6);
    browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage9);
    browser.click(browser.form<TIWiPhoneAbout>().TIWIPhoneButton1);
    browser.form<TIWiPhoneDesktop>();
}

TEST_F(HelpAbout, TheInstallerIsOnlyForALoggedOnUser)
{
    // The file is put in place first, so the refusal below can only come from the missing logon
    // and not from a missing file.
    QDir().mkpath(folder.path("Files/Setup"));
    QFile installer(folder.path("Files/Setup/Setup Client Vandrel V1.5.exe"));
    ASSERT_TRUE(installer.open(QIODevice::WriteOnly));
    installer.write("MZ");
    installer.close();

    TIWiPhoneHelp& page = helpFromLogon();
    EXPECT_FALSE(page.TIWIPhoneButton5.isEnabled());
    // The button is disabled, so the event is sent by its name. This checks that the server
    // refuses the download itself and does not rely on the button's look.
    const auto& refused = browser.fire(QStringLiteral("TIWIPhoneButton5"), QStringLiteral("click"), QString(), false);
    EXPECT_EQ(refused.kind, wf::AnswerKind::Page);
    EXPECT_TRUE(refused.filePath.isEmpty());

    browser.click(desktop().TIWAdvImage10);
    TIWiPhoneHelp& help = browser.form<TIWiPhoneHelp>();
    EXPECT_TRUE(help.TIWIPhoneButton5.isEnabled());
    const auto& a = browser.click(help.TIWIPhoneButton5);
    EXPECT_EQ(a.kind, wf::AnswerKind::File);
    // Canonical paths are compared because the same file may be spelled in different ways. The two
    // bytes written above are enough, as the content is not looked at.
    EXPECT_EQ(QFileInfo(a.filePath).canonicalFilePath(), QFileInfo(installer).canonicalFilePath());
}

TEST_F(HelpAbout, AMissingInstallerAnswersWithANotice)
{
    // No installer is written in this test, so the enabled button leads to a file that does not
    // exist. The answer must be a dialog on the same page, with the session still counted.
    browser.click(desktop().TIWAdvImage10);
    TIWiPhoneHelp& help = browser.form<TIWiPhoneHelp>();
    const auto& a = browser.click(help.TIWIPhoneButton5);
    EXPECT_EQ(a.kind, wf::AnswerKind::Page) << "the session goes on";
    EXPECT_TRUE(help.TIWAdvMessageDialog1.isShown());
    EXPECT_EQ(app.sessionCount(), 1);
    browser.clickButton(help.TIWAdvMessageDialog1, 100);
    EXPECT_FALSE(help.TIWAdvMessageDialog1.isShown());
}
