/*
 * Tests the iPhone logon from the first page to the end of the session: what the cookies set, how
 * a user row fills the session, and how failures, remembered logons and repeated attempts are
 * answered. Most tests put users into the database and cookies into the browser, open a new logon
 * page, type and click, and then read the session, the page and the cookies written. The order
 * matters, since cookies are read when the page is created. A remembered logon rests on a token
 * that is kept in a store and carried in the Password cookie, so those tests call keepCookies
 * between two visits.
 */
#include "iphone/tests/iphone_fixture.h"

#include "logon_tokens.h"
#include "setup_page.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneLogon;

namespace {

class Logon : public IPhoneTest {
protected:
    TIWiPhoneLogon& open() { return openNew<TIWiPhoneLogon>(QStringLiteral("/iPhone/")); }

    // Logs on from a new logon page; true when the session is logged on.
    bool logOn(const QString& login, const QString& password, bool remember = false)
    {
        logOnAs(login, password, remember);
        return session().a_Auth;
    }

    // Counts the tokens in the store itself, so a test can see that one was forgotten and not
    // merely left out of the cookies.
    int tokenCount() { return core::LogonTokenStore()->count(); }
};

}  // namespace

TEST_F(Logon, CreateReadsThePageCookiesAndShowsTheBuiltInTexts)
{
    // The first group holds cookie values, where null means that the cookie is absent. The second
    // group holds what the session must make of them.
    struct Row {
        const char* name;
        const char* pause;
        const char* language;
        const char* callGsm;
        const char* sendSms;
        const char* ascii;
        QString pauseChar;
        int languageIndex, actionGsm, actionSms;
        bool chartype;
    };
    // Only "0" gives the pause p; "1", "x" and no cookie give the comma. A language of "abc" or -1
    // falls back to 1. For calls "3" is taken while "4" and " 2" become 0, so a leading blank
    // already spoils the number. For SMS "1" is taken and "2" becomes 0. "TRUE" and "true" switch
    // the character type on, "yes" does not.
    const Row rows[] = {
        {"no cookies", nullptr, nullptr, nullptr, nullptr, nullptr, ",", 1, 0, 0, false},
        {"pause p, language 2", "0", "2", "3", "1", "TRUE", "p", 2, 3, 1, true},
        {"pause comma, bad language", "1", "abc", "4", "2", "yes", ",", 1, 0, 0, false},
        {"language -1, blank before digit", "x", "-1", " 2", "0", "true", ",", 1, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each cookie is either set or removed in every round, so no value is left over from the
        // row before.
        for (const auto& [key, value] : {std::pair{"Pause_Dial", r.pause}, std::pair{"Language", r.language},
                                         std::pair{"Call_GSM", r.callGsm}, std::pair{"Send_SMS", r.sendSms},
                                         std::pair{"DisplayASCII", r.ascii}}) {
            if (value)
                setCookie(key, QString::fromLatin1(value));
            else
                browser.removeCookie(cookieName(key));
        }
        TIWiPhoneLogon& page = open();
        EXPECT_EQ(session().a_PauseDial, r.pauseChar);
        EXPECT_EQ(session().a_Language, r.languageIndex);
        EXPECT_EQ(session().a_Action_GSM, r.actionGsm);
        EXPECT_EQ(session().a_Action_SMS, r.actionSms);
        EXPECT_EQ(session().a_Chartype, r.chartype);
        EXPECT_EQ(page.IWLabelHeader.caption(), "Authentification");
        EXPECT_EQ(page.TIWHTMLLabel1.html(), "User name:");
        EXPECT_EQ(page.TIWHTMLLabel2.html(), "Password:");
        EXPECT_EQ(page.TIWIPhoneButton1.caption(), "Logon");
        EXPECT_EQ(page.IWSaveAuth.caption(), "Save username and password");
        EXPECT_EQ(page.title(), "Authentification");
        EXPECT_EQ(page.TIWAdvImage3.picture(), "/Files/Phone/icon_close.png");
        EXPECT_FALSE(page.IWSaveAuth.isChecked());
        EXPECT_TRUE(page.TIWUserName.text().isEmpty());
    }
}

TEST_F(Logon, TextsComeFromTheLogonGroupAndAreEscaped)
{
    data.TextTable[255] = QStringList{"Autentificare", "Sign in"};
    // Index 1 of each list is the text for language 1. The markup must come out escaped, while the
    // bar turns into a line break, so the break has to be added after the escaping or be spared by
    // it.
    data.TextTable[256] = QStringList{"Utilizator:", "<b>Login</b>|name:"};
    setCookie("Language", "1");
    TIWiPhoneLogon& page = open();
    EXPECT_EQ(page.IWLabelHeader.caption(), "Sign in");
    EXPECT_EQ(page.TIWHTMLLabel1.html(), "&lt;b&gt;Login&lt;/b&gt;<br>name:");
    EXPECT_EQ(page.title(), "Sign in");
    EXPECT_EQ(page.TIWHTMLLabel2.html(), "Password:") << "a text missing in the language falls back";
}

TEST_F(Logon, ASessionMadeBeforeTheDatabaseConnectedGetsTheStartUpPage)
{
    // Set before the first request, so the session is made while the database is not connected.
    // The answer ends that session and links back to the address that was asked for.
    data.AppStarted = false;
    const auto& a = browser.open(QStringLiteral("/iPhone/"));
    EXPECT_EQ(a.kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(a.body.contains("Starting application ..."));
    EXPECT_TRUE(a.body.contains("<a href=/iPhone/>"));
}

TEST_F(Logon, ARowLoadsTheUserIntoTheSession)
{
    // The values are chosen so that each rule shows: a restriction on an administrator, a list
    // size that is no number, a session time other than the default, and a user who may not use
    // the browser's own settings.
    Rights rights;
    rights.desk = QStringLiteral("201");
    rights.restricted = true;
    Options options;
    options.keys = {{"202", "Ana"}, {"203", "Bob"}};
    options.sessionMinutes = QStringLiteral("45");
    options.listRows = QStringLiteral("abc");
    options.localSettings = false;
    const QString cnp = addUser("Admin", "secret", "administrator", rights, options, "The Administrator");
    // This cookie asks for action 1. The user's options do not allow local settings, so the
    // session must end up with 3 instead.
    setCookie("Call_GSM", "1");

    ASSERT_TRUE(logOn("admin", "secret"));
    core::TIWUserSession& s = session();
    EXPECT_EQ(s.a_User, "admin") << "the login as typed";
    EXPECT_EQ(s.a_UserName, "The Administrator");
    EXPECT_EQ(s.a_UserRight, "administrator");
    EXPECT_EQ(s.a_UserCNP, cnp);
    EXPECT_TRUE(s.a_Admin);
    EXPECT_FALSE(s.a_UserRestrictionat) << "an administrator is never restricted";
    // The single desk number 201 fills both extensions and is also the active one.
    EXPECT_EQ(s.a_ExtCTI1, "201");
    EXPECT_EQ(s.a_ExtCTI2, "201");
    EXPECT_EQ(s.a_ActivCTI, "201");
    // The keys count from 1 in the session: 203 is the second key given above and Ana is the name
    // of the first.
    EXPECT_EQ(s.a_blf[2], "203");
    EXPECT_EQ(s.a_nume_blf[1], "Ana");
    EXPECT_EQ(s.a_MaxLine, 30) << "a list size that is not a number takes 30";
    EXPECT_EQ(s.a_TimpSesiune, 45);
    EXPECT_EQ(s.a_Action_GSM, 3) << "the user refuses the browser's settings";
    EXPECT_EQ(s.a_TipAgenda, 1);
    EXPECT_TRUE(s.a_SearchPersonal && s.a_SearchInternal && s.a_SearchCommon);
    // The 45 minutes have to reach the web session as well, because that is where the timeout
    // applies.
    EXPECT_EQ(browser.session()->timeout(), std::chrono::minutes(45));
}

TEST_F(Logon, ARestrictedUserStaysRestrictedAndAUserWithoutOptionsKeepsTheSessionListSize)
{
    Rights rights;
    rights.restricted = true;
    rights.common = false;
    addUser("ion", "pw", "User", rights);
    // Column C5 holds the options text. When it is empty the session keeps its list size of 100
    // and its 20 minutes, unlike a list size that cannot be read, which becomes 30.
    sql("UPDATE Users SET C5 = '' WHERE C0 = 'ion'");
    ASSERT_TRUE(logOn("ion", "pw"));
    EXPECT_TRUE(session().a_UserRestrictionat);
    EXPECT_FALSE(session().a_Admin);
    EXPECT_FALSE(session().a_SearchCommon);
    EXPECT_EQ(session().a_MaxLine, 100);
    EXPECT_EQ(browser.session()->timeout(), std::chrono::minutes(20));
}

TEST_F(Logon, AWrongPasswordOrUnknownLoginShowsTheFailureAndKeepsTheLogin)
{
    addUser("ana", "right");
    TIWiPhoneLogon& page = open();
    // All three attempts use the same page object, so the page must stay usable after a failure.
    // The last pair joins ana's real password to a login that does not exist, and its answer must
    // look like the one for a wrong password.
    for (const auto& [login, password] : {std::pair{"ana", "wrong"}, std::pair{"ana", "wrong"}, std::pair{"nobody", "right"}}) {
        browser.type(page.TIWUserName, QString::fromLatin1(login));
        browser.type(page.TIWPassword, QString::fromLatin1(password));
        const auto& a = browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(a.kind, wf::AnswerKind::Page);
        EXPECT_EQ(&browser.form<TIWiPhoneLogon>(), &page) << "the page stays";
        EXPECT_EQ(page.TIWHTMLLabel3.html(), "Authentification error");
        EXPECT_EQ(page.TIWUserName.text(), QString::fromLatin1(login));
        EXPECT_TRUE(page.TIWPassword.text().isEmpty());
        EXPECT_FALSE(session().a_Auth);
        EXPECT_TRUE(session().a_User.isEmpty());
        EXPECT_TRUE(a.cookies.isEmpty() || !a.cookies.contains(cookieName("SaveAuth"))) << "no logon cookies";
    }
}

TEST_F(Logon, TheLoginMatchesWithoutRegardToCaseAndTheHashExactly)
{
    addUser(QString::fromUtf8("Ștefan"), "Secret");
    // The first letter lies outside ASCII and differs in case as well, so folding only A to Z
    // would not find the user.
    EXPECT_TRUE(logOn(QString::fromUtf8("șTEFAN"), "Secret"));
    // The login still matches here. Only the password differs in case, which gives another hash.
    EXPECT_FALSE(logOn(QString::fromUtf8("ștefan"), "secret"));
}

TEST_F(Logon, ADatabaseThatFailsChangesNothingButSaysSo)
{
    addUser("ana", "pw");
    TIWiPhoneLogon& page = open();
    browser.type(page.TIWUserName, "ana");
    browser.type(page.TIWPassword, "pw");
    // Switched off only after the page is open and filled in. Done earlier, the request would get
    // the start-up page and never reach the logon.
    data.AppStarted = false;  // every database operation now fails
    browser.click(page.TIWIPhoneButton1);
    EXPECT_FALSE(session().a_Auth);
    EXPECT_EQ(page.TIWHTMLLabel3.html(), "The database does not answer. Try again.");
    // A wrong password empties this field, a database failure leaves it alone, since the password
    // was never judged.
    EXPECT_EQ(page.TIWPassword.text(), "pw") << "the logon can be sent again as it stands";
    EXPECT_EQ(&browser.form<TIWiPhoneLogon>(), &page);
}

TEST_F(Logon, WithoutTheBoxTheLogonClearsTheRememberedCookies)
{
    addUser("ana", "pw");
    ASSERT_TRUE(logOn("ana", "pw", false));
    // The cookies are overwritten, not left out of the answer, so values from an earlier
    // remembered logon do not survive. EMPTY is the word that stands for no value.
    EXPECT_EQ(written("UserName"), "EMPTY");
    EXPECT_EQ(written("Password"), "EMPTY");
    EXPECT_EQ(written("SaveAuth"), "False");
    EXPECT_EQ(browser.last().cookies.value(cookieName("SaveAuth")).days, 3600);
}

TEST_F(Logon, WithTheBoxAndAnEmptyLoginTheUserNameCookieReadsEmpty)
{
    addUser("", "pw");
    ASSERT_TRUE(logOn("", "pw", true));
    // An empty login is written as EMPTY too, so this cookie alone does not tell whether the logon
    // is remembered. SaveAuth does, and the 32 characters in Password show that a token was
    // issued.
    EXPECT_EQ(written("UserName"), "EMPTY");
    EXPECT_EQ(written("SaveAuth"), "True");
    EXPECT_EQ(written("Password").size(), 32);
}

TEST_F(Logon, ARememberedLogonIsIssuedUsedAndReplaced)
{
    const QString cnp = addUser("ana", "pw");
    ASSERT_TRUE(logOn("Ana", "pw", true));
    // The cookie keeps the login as typed, although the row says "ana".
    EXPECT_EQ(written("UserName"), "Ana");
    EXPECT_EQ(written("SaveAuth"), "True");
    const QString token = written("Password");
    // The cookie carries a token of 32 upper-case hexadecimal digits in place of the password.
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(token).hasMatch()) << token.toStdString();
    EXPECT_EQ(tokenCount(), 1);
    keepCookies();

    // The next visit offers the remembered logon without putting the token
    // or any password into the page.
    TIWiPhoneLogon& page = open();
    EXPECT_TRUE(page.IWSaveAuth.isChecked());
    EXPECT_EQ(page.TIWUserName.text(), "Ana");
    EXPECT_TRUE(page.logon().offersRememberedLogon());
    EXPECT_TRUE(page.TIWPassword.text().isEmpty());
    const QString body = browser.last().body;
    EXPECT_FALSE(body.contains(token));
    EXPECT_FALSE(body.contains(GetPassword("pw")));
    // With the password field empty, the placeholder is what tells the user that a logon is
    // remembered.
    EXPECT_TRUE(body.contains(QStringLiteral("placeholder=\"") + LogonController::kRememberedPlaceholder + "\""));

    // Nothing is typed before this click, so the token in the cookie is all that can log the user
    // on.
    browser.click(page.TIWIPhoneButton1);
    ASSERT_TRUE(session().a_Auth);
    EXPECT_EQ(session().a_UserCNP, cnp);
    const QString next = written("Password");
    EXPECT_NE(next, token) << "a new token at every remembered logon";
    EXPECT_EQ(next.size(), 32);
    // One token was issued and the used one removed, so the count stays at 1. A count of 2 would
    // mean that the old cookie still works.
    EXPECT_EQ(tokenCount(), 1) << "the token the request carried is forgotten";
}

TEST_F(Logon, ATypedPasswordOrAnotherLoginTakesThePlaceOfTheRememberedOne)
{
    addUser("ana", "pw");
    addUser("bob", "bobpw");
    ASSERT_TRUE(logOn("ana", "pw", true));
    keepCookies();

    TIWiPhoneLogon& page = open();
    ASSERT_TRUE(page.logon().offersRememberedLogon());
    browser.type(page.TIWPassword, "wrong");
    browser.click(page.TIWIPhoneButton1);
    EXPECT_FALSE(session().a_Auth) << "a typed password is checked as typed";
    EXPECT_FALSE(page.logon().offersRememberedLogon()) << "a failure drops the offer";

    // The failure took the offer from that page only. The token is still valid, so a new visit
    // offers the remembered logon again.
    TIWiPhoneLogon& again = open();
    ASSERT_TRUE(again.logon().offersRememberedLogon());
    // The password stays empty while the login changes, so the only thing sent along is a token
    // that belongs to ana.
    browser.type(again.TIWUserName, "bob");
    browser.click(again.TIWIPhoneButton1);
    EXPECT_FALSE(session().a_Auth) << "another login does not use ana's remembered logon";
}

TEST_F(Logon, APasswordChangeOrAStrangeTokenEndsTheRememberedLogon)
{
    addUser("ana", "pw");
    addUser("bob", "bobpw");
    ASSERT_TRUE(logOn("ana", "pw", true));
    keepCookies();
    const QString anasToken = browser.cookie(cookieName("Password"));

    // A token of another user, and one the store never issued.
    for (const QString& name : {QStringLiteral("bob"), QStringLiteral("ana")}) {
        // In the first round ana's genuine token comes under bob's name, in the second a token the
        // store does not know comes under ana's. Neither may lead to an offer.
        setCookie("UserName", name);
        setCookie("Password", name == "bob" ? anasToken : QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
        EXPECT_FALSE(open().logon().offersRememberedLogon()) << name.toStdString();
        EXPECT_EQ(written("Password"), "EMPTY") << "the browser stops sending it";
        keepCookies();
    }
    // The only token in the store was ana's own. Showing it once under the wrong login was enough
    // to remove it.
    EXPECT_EQ(tokenCount(), 0) << "a token that fails is forgotten";

    ASSERT_TRUE(logOn("ana", "pw", true));
    keepCookies();
    // Checks that the offer stands before the password changes, so its absence afterwards is due
    // to the change alone.
    ASSERT_TRUE(open().logon().offersRememberedLogon());
    // Writes the new hash straight into the row, past the pages. A token therefore has to be
    // checked against the current password and not only against the store.
    sql("UPDATE Users SET C1 = ? WHERE C0 = 'ana'", {GetPassword("changed")});
    TIWiPhoneLogon& page = open();
    EXPECT_FALSE(page.logon().offersRememberedLogon());
    EXPECT_EQ(page.TIWUserName.text(), "ana") << "the login is still remembered";
    browser.click(page.TIWIPhoneButton1);
    EXPECT_FALSE(session().a_Auth);
}

TEST_F(Logon, TheSaveAuthCookieTicksTheBoxInAnyCase)
{
    for (const auto& [value, ticked] : {std::pair{"TRUE", true}, std::pair{"True", true}, std::pair{"true", true},
                                        std::pair{"yes", false}, std::pair{"", false}}) {
        setCookie("SaveAuth", QString::fromLatin1(value));
        // EMPTY must read back as no login, even in the rounds where the box is ticked.
        setCookie("UserName", "EMPTY");
        TIWiPhoneLogon& page = open();
        EXPECT_EQ(page.IWSaveAuth.isChecked(), ticked) << value;
        EXPECT_TRUE(page.TIWUserName.text().isEmpty()) << value;
    }
}

TEST_F(Logon, TheExitEndsTheSessionWithTheClosingPage)
{
    TIWiPhoneLogon& page = open();
    const auto& a = browser.click(page.TIWAdvImage3);
    EXPECT_EQ(a.kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(a.body.contains("<b>Session closed!</b>"));
    // The start-up page ends the session with a link to come back, the exit ends it without one.
    EXPECT_FALSE(a.body.contains("<a href")) << "no link back";
    EXPECT_EQ(app.sessionCount(), 0);
}

// Repeats the case test on PostgreSQL, because the login is matched there by another database. It
// does not use the fixture and so builds the data module, application, controller and browser
// itself, in that order.
TEST(LogonPostgres, TheLoginMatchesWithoutRegardToCaseOnPostgreSQL)
{
    VANDREL_REQUIRE_POSTGRES(server);
    PostgresPhonebook pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    ASSERT_TRUE(pg.exec("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES (?, ?, 'Ștefan', 'User', ?, ?, '7')",
                        {QString::fromUtf8("Ștefan"), GetPassword("pw"), Rights().text(), Options().text()}));
    PostgresDataModule module(pg);
    // Without a started module the browser would get the start-up page instead of the logon page.
    ASSERT_TRUE(module.started());

    wf::Application app(core::TIWServerController::Settings());
    core::TIWServerController controller(app);
    registerPageFamilies(controller);
    wf::testing::Harness browser(app);
    for (const auto& [login, password, ok] : {std::tuple{"șTEFAN", "pw", true}, std::tuple{"ștefan", "PW", false}}) {
        // Dropping both cookies gives each login a session of its own. Otherwise the second round
        // could find the session that the first one logged on.
        browser.removeCookie(QStringLiteral("IntraWeb_Vandrel_8080"));
        browser.removeCookie(QStringLiteral("IW_CustomTrackID_8080"));
        auto& page = browser.open<TIWiPhoneLogon>(QStringLiteral("/iPhone/"));
        browser.type(page.TIWUserName, QString::fromUtf8(login));
        browser.type(page.TIWPassword, QString::fromLatin1(password));
        browser.click(page.TIWIPhoneButton1);
        EXPECT_EQ(browser.data<core::TIWUserSession>()->a_Auth, ok) << login;
    }
}

TEST_F(Logon, FailedLogonsSlowDownPerLoginAndPerAddressWithTheUsualNotice)
{
    addUser("ana", "pw");
    addUser("bob", "bobpw");
    // Checks that every refusal looks the same, whatever its cause: same notice, password emptied,
    // login kept. The answer therefore does not tell a wrong password from a wait.
    auto refused = [&](const char* login, const char* password, const char* what) {
        EXPECT_FALSE(logOn(QLatin1String(login), QLatin1String(password))) << what;
        const auto& page = browser.form<TIWiPhoneLogon>();
        EXPECT_EQ(page.TIWHTMLLabel3.html(), "Authentification error") << what;
        EXPECT_TRUE(page.TIWPassword.text().isEmpty()) << what;
        EXPECT_EQ(page.TIWUserName.text(), QLatin1String(login)) << what;
    };
    for (int i = 0; i < 3; ++i)
        refused("ana", "wrong", "a wrong password");
    refused("ana", "pw", "the right password waits its turn");
    refused("nobody", "pw", "an unknown login is answered the same way");
    // Bob has not failed once and his password is right, so this refusal comes from the address.
    refused("bob", "bobpw", "another login from the same address");
    // The new address has no failures yet, so the next refusal comes from the login.
    browser.setRemoteAddress(QStringLiteral("10.0.0.2"));
    refused("ana", "pw", "the login waits whatever the address");

    // Moves the test's clock past the wait, so no real time has to pass.
    throttleNow += 1000;
    EXPECT_TRUE(logOn("ana", "pw"));
    browser.setRemoteAddress(QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(logOn("bob", "bobpw"));

    // Her login still waits elsewhere; the address she logged on from counts apart.
    browser.setRemoteAddress(QStringLiteral("10.0.0.3"));
    refused("ana", "wrong", "one more failure");
    refused("ana", "pw", "her login waits elsewhere");
    browser.setRemoteAddress(QStringLiteral("10.0.0.2"));
    EXPECT_TRUE(logOn("ana", "pw"));
}

TEST_F(Logon, APlantedSessionIdIsReplacedAtLogon)
{
    addUser("ana", "pw");
    TIWiPhoneLogon& page = open();
    // The session cookie carries the port in its name, so it is built from the port the browser
    // uses.
    const QString cookie = QStringLiteral("IntraWeb_Vandrel_%1").arg(browser.port());
    const QString planted = browser.session()->id();
    const QString plantedTrack = browser.session()->trackId();
    // Copied before the logon, as these are the cookies that someone who knew the old id would
    // hold.
    const auto attacker = browser.cookies();

    browser.type(page.TIWUserName, "ana");
    browser.type(page.TIWPassword, "pw");
    browser.click(page.TIWIPhoneButton1);
    ASSERT_TRUE(session().a_Auth);
    EXPECT_NE(browser.session()->id(), planted);
    EXPECT_NE(browser.session()->trackId(), plantedTrack);
    // Compares the beginning only, so the old id is also found when more text follows it in the
    // cookie.
    EXPECT_FALSE(browser.last().cookies.value(cookie).value.startsWith(planted));
    EXPECT_EQ(app.findSession(planted), nullptr) << "the old id leads nowhere";

    // Whoever knew the old id gets a session of his own, not the user's.
    for (auto it = attacker.begin(); it != attacker.end(); ++it)
        browser.setCookie(it.key(), it.value());
    // The old cookies are sent again. As their id no longer leads to a session, the visitor has to
    // land on a logon page without being logged on.
    browser.open(QStringLiteral("/iPhone/"));
    EXPECT_FALSE(session().a_Auth);
    EXPECT_NO_THROW(browser.form<TIWiPhoneLogon>());
}

namespace {

class NewInstallation : public IPhoneTest {
protected:
    // The tests above fill data.TextTable themselves. With this argument the texts are there from
    // the start.
    NewInstallation() : IPhoneTest(true) {}
};

}  // namespace

TEST_F(NewInstallation, PagesShowTheShippedTextsInEitherLanguage)
{
    addUser("ana", "pw");
    TIWiPhoneLogon& english = openNew<TIWiPhoneLogon>(QStringLiteral("/iPhone/"));
    EXPECT_EQ(english.IWLabelHeader.caption(), "Authentification") << "the server's default language";
    // The table and the page's built-in text hold the same word here, so the caption cannot show
    // where it came from. The session's own copy can.
    EXPECT_EQ(session().a_px[1], "Authentification") << "from the texts, not the page's own";
    setCookie("Language", "0");
    TIWiPhoneLogon& romanian = openNew<TIWiPhoneLogon>(QStringLiteral("/iPhone/"));
    EXPECT_EQ(romanian.IWLabelHeader.caption(), "Autentificare");
    EXPECT_EQ(romanian.TIWIPhoneButton1.caption(), "Conectare");
    // The language cookie is still 0, so the desktop reached from this logon is Romanian as well.
    logOnAs("ana", "pw");
    EXPECT_EQ(browser.form<iphone::TIWiPhoneDesktop>().IWLabel7.caption(), "Agenda personală");

    auto& setup = openNew<core::TIWSetup>(QStringLiteral("/Setup/"));
    EXPECT_EQ(setup.IWComboBox5.items(), (QStringList{"Română", "English"}));
    EXPECT_EQ(setup.IWComboBox5.itemIndex(), 0);
    EXPECT_EQ(setup.IWLabel1.caption(), "Tip dispozitiv");
    EXPECT_EQ(setup.IWComboBox1.items().size(), 14);
}
