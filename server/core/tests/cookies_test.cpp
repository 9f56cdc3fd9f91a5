/*
 * Checks how cookie names, lifetimes and stored values are built and read, first with plain
 * strings and a bare session, then through a scripted browser and a started data module. In the
 * second half a small logon form reads the remembered logon when it is created and writes the
 * cookies when its button is clicked. Between visits the form is opened anew, so what it remembers
 * has to come from the cookie jar and the token store. The store's count is checked after the
 * steps that issue, replace or drop a token.
 */
#include "cookies.h"
#include "user_session.h"

#include <gtest/gtest.h>

namespace cookies = vandrel::core::cookies;
using vandrel::core::TIWUserSession;

TEST(Cookies, NamesCarryThePortAndLifetimes)
{
    EXPECT_EQ(cookies::fullName(cookies::kLanguage, 8080), "Trovel_Vandrel_Language_8080");
    EXPECT_EQ(cookies::prefixed(cookies::kDevice), "Trovel_Vandrel_Device");
    // Browsers do not separate cookies by port, so the port in the name keeps servers at 8080 and
    // 8090 on one host from overwriting each other's values.
    EXPECT_NE(cookies::fullName(cookies::kLanguage, 8080), cookies::fullName(cookies::kLanguage, 8090));
    for (const char* key : {cookies::kBrowser, cookies::kSessionID, cookies::kSessionTrackID})
        EXPECT_EQ(cookies::lifeDays(key), 1) << key;
    for (const char* key : {cookies::kDevice, cookies::kLanguage, cookies::kPassword, cookies::kForceRefresh})
        EXPECT_EQ(cookies::lifeDays(key), 3600) << key;
    // The same 14 is the count given to readSetupIndex further down, where 13 is the last index
    // accepted.
    ASSERT_EQ(cookies::DeviceItems().size(), 14);
    EXPECT_EQ(cookies::DeviceItems().front(), "iPod");
    EXPECT_EQ(cookies::DeviceItems().back(), "Other browser");
}

TEST(Cookies, LanguageAndAsciiReadingRules)
{
    // The 4 passed below is the fallback: "-1", an empty value and "abc" give it, while "0" is a
    // real language and must not be taken for a missing one.
    const std::pair<const char*, int> languages[] = {{"-1", 4}, {"", 4}, {"abc", 4}, {"1", 1}, {"0", 0}, {"2", 2}};
    for (const auto& [value, expected] : languages)
        EXPECT_EQ(cookies::readLanguage(QString::fromLatin1(value), 4), expected) << value;

    for (const char* on : {"true", "TRUE", "True"})
        EXPECT_TRUE(cookies::readDisplayASCII(QString::fromLatin1(on))) << on;
    // The whole value has to be the word, in whatever case; a leading blank or a "1" reads as off.
    for (const char* off : {"", "False", "1", " true", "yes"})
        EXPECT_FALSE(cookies::readDisplayASCII(QString::fromLatin1(off))) << off;

    TIWUserSession s(true, 3);
    cookies::readPageCookies(s, QStringLiteral("-1"), QStringLiteral("tRuE"));
    EXPECT_EQ(s.a_Language, 3) << "the server default, copied into the session at its start";
    EXPECT_TRUE(s.a_Chartype);
    // A null value switches the character flag off instead of keeping the true set by the call
    // above, unlike the dial values in the next test.
    cookies::readPageCookies(s, QStringLiteral("0"), QString());
    EXPECT_EQ(s.a_Language, 0);
    EXPECT_FALSE(s.a_Chartype);
}

TEST(Cookies, DialModesAreExactAndKeepTheSessionValueOtherwise)
{
    TIWUserSession s(true, 1);
    // The values are pause, GSM and SMS in that order; pause "0" is stored as the dial character
    // "p", and "1" further down as ",".
    cookies::readDialCookies(s, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_EQ(s.a_PauseDial, "p");
    EXPECT_EQ(s.a_Action_GSM, 3);
    EXPECT_EQ(s.a_Action_SMS, 1);

    // A blank before the digit is not trimmed: the value stays.
    cookies::readDialCookies(s, QStringLiteral("2"), QStringLiteral(" 1"), QStringLiteral("2"));
    // Pause "2" and SMS "2" are outside their accepted values, so "p" and 1 stay as well.
    EXPECT_EQ(s.a_PauseDial, "p");
    EXPECT_EQ(s.a_Action_GSM, 3);
    EXPECT_EQ(s.a_Action_SMS, 1);

    cookies::readDialCookies(s, QStringLiteral("1"), QStringLiteral("4"), QString());
    EXPECT_EQ(s.a_PauseDial, ",");
    EXPECT_EQ(s.a_Action_GSM, 3);
    cookies::readDialCookies(s, QString(), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(s.a_Action_GSM, 0);
    EXPECT_EQ(s.a_Action_SMS, 0);
}

TEST(Cookies, RemainingReadingRules)
{
    for (const char* on : {"true", "TRUE", "True"})
        EXPECT_TRUE(cookies::readSaveAuth(QString::fromLatin1(on))) << on;
    EXPECT_FALSE(cookies::readSaveAuth(QStringLiteral("yes")));
    EXPECT_FALSE(cookies::readSaveAuth(QString()));

    // The default is the reverse of the saved logon flag: the exact spelling "False" turns the
    // refresh off, while "false" and an empty value leave it on.
    EXPECT_FALSE(cookies::readForceRefresh(QStringLiteral("False")));
    for (const char* on : {"false", "True", ""})
        EXPECT_TRUE(cookies::readForceRefresh(QString::fromLatin1(on))) << on;

    // -1 is a valid stored answer, so a refused value is reported as nullopt instead. "01" and "
    // 1" are refused although they could be converted to 1.
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("-1"), 14), -1);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("13"), 14), 13);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("14"), 14), std::nullopt);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral(" 1"), 14), std::nullopt);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("01"), 14), std::nullopt);
    EXPECT_EQ(cookies::readSetupIndex(QString(), 14), std::nullopt);
}

// --- On the wire, with the data module's token store ----------------------------

#include "core_test_support.h"
#include "logon_tokens.h"
#include "server_controller.h"

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

namespace {

namespace wf = vandrel::webforms;
using namespace vandrel::core;

// The cookie half of a logon page: what its create reads and what a
// successful logon writes.
struct RememberingLogon : wf::Form {
    explicit RememberingLogon(wf::Session& s)
        : Form(s, QStringLiteral("RememberingLogon")), IWButtonLogon(*this, QStringLiteral("IWButtonLogon"))
    {
        // The members are read at the click, so a test may change them on the open form first. Of
        // the password only its emptiness is passed on. "u1" and "HASH-A" must match the Users row
        // inserted in SetUp, or the token could not lead back to that user.
        IWButtonLogon.onClick([this] {
            cookies::WriteLogonCookies(session(), saveAuth, login, password.isEmpty(), QStringLiteral("u1"),
                                       QStringLiteral("HASH-A"));
        });
    }
    void IWAppFormCreate() override { remembered = cookies::ReadRememberedLogon(session()); }
    cookies::RememberedLogon remembered;
    bool saveAuth = true;
    QString login = QStringLiteral("ana");
    QString password = QStringLiteral("typed");
    wf::Button IWButtonLogon;
};

// Members are destroyed from the last to the first, so the browser, controller and application go
// before the data module and the folder it works in.
class RememberedLogonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vandrel::test::ensureApp();
        ASSERT_TRUE(folder.phonebookExec("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES ('ana', 'HASH-A', 'Ana', 'User', 'u1')"));
        data.StartApp(folder.appFolder());
        // StartApp only arms the timer for the first connection attempt, so the started flag has
        // to be awaited.
        ASSERT_TRUE(vandrel::test::waitFor([&] { return data.AppStarted.load(); }));
        DataConnection = &data;
        controller.registerFamily<RememberingLogon>({"/iPhone/"});
    }
    void TearDown() override
    {
        // The global pointer is cleared first, so nothing can reach the module through it during
        // Shutdown.
        DataConnection = nullptr;
        data.Shutdown();
    }

    RememberingLogon& openLogon()
    {
        // Without this cookie the next open gets a new form with default members, while the logon
        // cookies stay in the jar.
        browser.removeCookie("IntraWeb_Vandrel_8080");
        return browser.open<RememberingLogon>("/iPhone/");
    }
    QString jar(const char* key) const { return browser.cookie(cookies::fullName(QLatin1String(key), 8080)); }

    vandrel::test::CoreFolder folder;
    TDataConnection data{nullptr, vandrel::test::fastOptions()};
    wf::Application app{TIWServerController::Settings()};
    TIWServerController controller{app};
    wf::testing::Harness browser{app, 8080};
};

}  // namespace

TEST_F(RememberedLogonTest, TokenIsIssuedReadBackAndRevokedByAPasswordChange)
{
    EXPECT_FALSE(openLogon().remembered.saveAuth);
    browser.click(browser.form<RememberingLogon>().IWButtonLogon);
    EXPECT_EQ(jar("UserName"), "ana");
    EXPECT_EQ(jar("SaveAuth"), "True");
    const QString token = jar("Password");
    // The cookie holds a 32-character token in place of the typed password.
    EXPECT_EQ(token.size(), 32);
    EXPECT_NE(token, "typed");

    auto& again = openLogon();
    EXPECT_TRUE(again.remembered.saveAuth);
    EXPECT_EQ(again.remembered.login, "ana");
    ASSERT_TRUE(again.remembered.user);
    EXPECT_EQ(again.remembered.user->passwordHash, "HASH-A");
    EXPECT_FALSE(browser.last().body.contains(token)) << "the token never goes into the page";

    // Logging on again replaces the token the request carried.
    browser.click(again.IWButtonLogon);
    EXPECT_NE(jar("Password"), token);
    EXPECT_EQ(LogonTokenStore()->count(), 1);

    // The token was issued for HASH-A. Once the stored hash differs, reading the cookies returns
    // no user and also removes the token, so the count drops to 0 without another logon.
    ASSERT_TRUE(folder.phonebookExec("UPDATE Users SET C1 = 'HASH-B' WHERE CNP = 'u1'"));
    auto& changed = openLogon();
    EXPECT_TRUE(changed.remembered.saveAuth);
    EXPECT_FALSE(changed.remembered.user);
    EXPECT_EQ(LogonTokenStore()->count(), 0);
}

TEST_F(RememberedLogonTest, UntickedBoxForgetsTheTokenAndEmptiesTheCookies)
{
    browser.click(openLogon().IWButtonLogon);
    ASSERT_EQ(LogonTokenStore()->count(), 1);

    auto& page = openLogon();
    // The request still carries the token of the first logon, which is how the click can remove
    // that entry from the store.
    page.saveAuth = false;
    browser.click(page.IWButtonLogon);
    // "EMPTY" is a marker written in place of a value; the next visit reads the login back as an
    // empty string, not as this word.
    EXPECT_EQ(jar("UserName"), "EMPTY");
    EXPECT_EQ(jar("Password"), "EMPTY");
    EXPECT_EQ(jar("SaveAuth"), "False");
    EXPECT_EQ(LogonTokenStore()->count(), 0);
    auto& next = openLogon();
    EXPECT_FALSE(next.remembered.saveAuth);
    EXPECT_TRUE(next.remembered.login.isEmpty());

    // Ticked with an empty login and password: "EMPTY" for both.
    next.login.clear();
    // With no password there is nothing to issue a token for, so the store stays at 0 although
    // SaveAuth is written as "True".
    next.password.clear();
    browser.click(next.IWButtonLogon);
    EXPECT_EQ(jar("UserName"), "EMPTY");
    EXPECT_EQ(jar("Password"), "EMPTY");
    EXPECT_EQ(jar("SaveAuth"), "True");
    EXPECT_EQ(LogonTokenStore()->count(), 0);
}
