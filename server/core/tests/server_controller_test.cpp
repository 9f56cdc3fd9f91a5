/*
 * Checks where a browser is sent and what the server shows when it has no page to give. The first
 * tests call RouteRequest and the page functions directly, with cookies and live sessions faked.
 * The Web tests then run the controller, an application and a simulated browser together, so that
 * routing, session life, cookies and fixed pages act on each other. The last one repeats the main
 * redirects over a real socket.
 */
#include "server_controller.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace vandrel::core;

namespace {

const char* const kIPhoneUA =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 16_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) "
    "Version/16.0 Mobile/15E148 Safari/604.1";
const char* const kChromeUA =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36";

// One routing case. A Display cookie of "1" in it asks for the simple pages, as in device 0 giving
// /iPhone but device 1 with "1" giving /Text.
struct Case {
    const char* name;
    const char* path;
    const char* userAgent;
    QHash<QString, QString> cookies;  // names without the port: it is added
    const char* expected;             // nullptr: the platform dispatches
};

// Live sessions of the fake platform: id -> entry URL.
const QHash<QString, QString> kLive = {{"LIVE", "/iPad/"}};

// Runs the rules on one case with a cookie store that knows names ending in the given port. No
// value means that the rules leave the request to the platform.
std::optional<QString> route(const Case& c, int port = 8080)
{
    RoutingRequest r;
    r.path = QString::fromLatin1(c.path);
    r.userAgent = QString::fromLatin1(c.userAgent);
    r.port = port;
    // The rules ask for the full name, so the port is added to the case's short name before
    // comparing. A cookie that is not there reads as a null string.
    r.cookie = [&](const QString& full) {
        for (auto it = c.cookies.begin(); it != c.cookies.end(); ++it) {
            if (it.key() + QLatin1Char('_') + QString::number(port) == full)
                return it.value();
        }
        return QString();
    };
    // Answers for a live session with its entry URL and for any other ID with nothing, which is
    // how the rules tell a live session from an ended one.
    return RouteRequest(r, [](const QString& id) -> std::optional<QString> {
        if (kLive.contains(id))
            return kLive.value(id);
        return std::nullopt;
    });
}

}  // namespace

TEST(Routing, CookiesAndUserAgentsToTargets)
{
    const QString D = QStringLiteral("Trovel_Vandrel_Device"), S = QStringLiteral("Trovel_Vandrel_Display"),
                  B = QStringLiteral("Trovel_Vandrel_Browser"), SC = QStringLiteral("IntraWeb_Vandrel"),
                  TC = QStringLiteral("IW_CustomTrackID");
    // The rows follow the order of the rules: at "/" and "/$/start/" the session cookie comes
    // first, then Device, then the user agent, then the Browser cookie, and /Browser last. The
    // session cookie is ID, "_", track: LIVE_3 goes back to /iPad/, LIVE_0 goes from "/" to
    // /$/start/, and GONE_7 at /$/start/ is passed over, so that Device 0 gives /iPhone. Family
    // paths look at the track cookie alone.
    const Case cases[] = {
        {"device 2 simple", "/", "", {{D, "2"}, {S, "1"}}, "/TextAdv"},
        {"device 0 advanced", "/$/start/", "", {{D, "0"}}, "/iPhone"},
        {"device 1 simple", "/$/start/", "", {{D, "1"}, {S, "1"}}, "/Text"},
        {"device 3", "/", "", {{D, "3"}}, "/AndroidPhone"},
        {"device 4 simple", "/", "", {{D, "4"}, {S, "1"}}, "/TextAdv"},
        {"device 5 simple", "/", "", {{D, "5"}, {S, "1"}}, "/Text"},
        {"device 6", "/", "", {{D, "6"}, {S, "0"}}, "/Tablet"},
        {"device 7", "/", "", {{D, "7"}}, "/Safari"},
        {"device 8", "/", "", {{D, "8"}}, "/Chrome"},
        {"device 11", "/", "", {{D, "11"}}, "/Browser"},
        {"device 12", "/", "", {{D, "12"}}, "/Macintosh"},
        {"device 13 simple", "/", "", {{D, "13"}, {S, "1"}}, "/TextAdv"},
        {"device with blanks is trimmed", "/", "", {{D, " 4 "}, {S, " 1"}}, "/TextAdv"},
        {"device -1 falls through", "/", kIPhoneUA, {{D, "-1"}}, "/iPhone"},
        {"device 14 falls through", "/", kChromeUA, {{D, "14"}}, "/Chrome"},
        {"device 01 falls through", "/", "Opera/9.80", {{D, "01"}}, "/Browser"},
        {"safari and chrome: chrome", "/", kChromeUA, {}, "/Chrome"},
        {"macintosh before ipad", "/", "Mozilla/5.0 (Macintosh; iPad) Safari", {}, "/Macintosh"},
        {"ipad", "/", "Mozilla/5.0 (iPad; CPU OS 12_0) Mobile Safari", {}, "/iPad"},
        {"ipod", "/", "Mozilla/5.0 (iPod touch)", {}, "/iPhone"},
        {"samsung model", "/", "Mozilla/5.0 (Linux; Android 4.1; GT-I9300) SAMSUNG Safari", {}, "/Android"},
        {"samsung without model", "/", "SAMSUNG-SGH-E250/1.0 Safari", {}, "/SmartPhone"},
        {"opera mini", "/", "Opera/9.80 (J2ME/MIDP; Opera Mini/9.80)", {}, "/SmartPhone"},
        {"iemobile", "/", "Mozilla/5.0 (compatible; MSIE 9.0; Windows Phone OS 7.5; IEMobile/9.0)", {}, "/SmartPhone"},
        {"firefox", "/", "Mozilla/5.0 (X11; Linux) Gecko/20100101 Firefox/120.0", {}, "/Browser"},
        {"rim tablet", "/", "Mozilla/5.0 (PlayBook; U; RIM Tablet OS 2.1.0) Safari", {}, "/Browser"},
        {"desktop safari", "/", "Mozilla/5.0 (X11) AppleWebKit/605 Version/17 Safari/605", {}, "/Safari"},
        {"unknown, Browser cookie Android", "/", "curl/8", {{B, "Android"}}, "/Android"},
        {"unknown, Browser cookie SafariMobile", "/", "", {{B, " SafariMobile "}}, "/iPhone"},
        {"unknown, Browser cookie Chrome", "/", "", {{B, "Chrome"}}, "/Chrome"},
        {"unknown, Browser cookie Unknown", "/", "", {{B, "Unknown"}}, "/Browser"},
        {"unknown, no cookie", "/$/start/", "", {}, "/Browser"},
        {"live session back to its entry", "/", "", {{SC, "LIVE_3"}, {D, "0"}}, "/iPad/"},
        {"live session id is trimmed", "/$/start/", "", {{SC, " LIVE _ 3"}}, "/iPad/"},
        {"live session, track 0", "/", "", {{SC, "LIVE_0"}, {D, "0"}}, "/$/start/"},
        {"live session, no track", "/$/start/", "", {{SC, "LIVE"}, {D, "0"}}, "/iPhone"},
        {"ended session at /", "/", "", {{SC, "GONE_7"}, {D, "0"}}, "/$/start/"},
        {"ended session at start", "/$/start/", "", {{SC, "GONE_7"}, {D, "0"}}, "/iPhone"},
        {"family path, ended track", "/iphone", "", {{TC, "GONE_abc"}}, "/$/start/"},
        {"family path, any case", "/TEXTADV", "", {{TC, "GONE"}}, "/$/start/"},
        {"family path, live track", "/iPhone", "", {{TC, "LIVE_abc"}}, nullptr},
        {"family path, no track", "/iPhone", "", {}, nullptr},
        {"family path with slash", "/iPhone/", "", {{TC, "GONE_abc"}}, nullptr},
        {"other path", "/Files/x.png", kIPhoneUA, {{D, "2"}}, nullptr},
    };
    for (const Case& c : cases) {
        const auto got = route(c);
        if (c.expected)
            EXPECT_EQ(got.value_or("<dispatch>"), QString::fromLatin1(c.expected)) << c.name;
        else
            EXPECT_FALSE(got.has_value()) << c.name << ": " << got.value_or("").toStdString();
    }
}

TEST(Routing, CookiesOfAnotherPortAreNotSeen)
{
    // The user agent by itself would give /Chrome, so /iPhone shows that the cookie was read.
    const Case c{"device on 8080", "/", kChromeUA, {{"Trovel_Vandrel_Device", "0"}}, "/iPhone"};
    EXPECT_EQ(route(c, 8080), "/iPhone");
    // Built by hand, because route() names its cookies after the port it asks for and so cannot
    // offer one of another port.
    RoutingRequest r;
    r.path = "/";
    r.userAgent = kChromeUA;
    r.port = 8090;
    r.cookie = [](const QString& full) {
        return full == QLatin1String("Trovel_Vandrel_Device_8080") ? QStringLiteral("0") : QString();
    };
    EXPECT_EQ(RouteRequest(r, [](const QString&) { return std::nullopt; }), "/Chrome");
}

TEST(Routing, FailureInsideTheRulesLetsTheRequestGoOn)
{
    RoutingRequest r;
    r.path = "/";
    r.port = 8080;
    // The exception must not leave RouteRequest; the result is the same as for a path the rules do
    // not handle.
    r.cookie = [](const QString&) -> QString { throw std::runtime_error("cookie store"); };
    EXPECT_EQ(RouteRequest(r, [](const QString&) { return std::nullopt; }), std::nullopt);
}

TEST(ServerController, VerificaCaleKnowsTheTwentyEntryPaths)
{
    EXPECT_EQ(EntryPaths().size(), 20);
    // The spelling differs from that of the registered paths on purpose, as letter case must not
    // matter.
    for (const char* p : {"/setup", "/ANDROIDPAD", "/BrowserAdv", "/chrome", "/safari", "/androidphone", "/android",
                          "/ipad", "/macintosh", "/ipod", "/iphone", "/text", "/smartphone", "/tablet", "/ie",
                          "/opera", "/firefox", "/netscape", "/browser", "/textadv"})
        EXPECT_TRUE(VerificaCale(QString::fromLatin1(p))) << p;
    // The path has to match as a whole: a slash at the end, a missing one at the start or one
    // extra letter is enough to fail.
    for (const char* p : {"/iphone/", "/", "/$/start/", "iphone", "/iphones", "/Files", ""})
        EXPECT_FALSE(VerificaCale(QString::fromLatin1(p))) << p;
}

TEST(ServerController, FixedPagesAreExact)
{
    const QString tail = QStringLiteral(
        "</b></FONT><BR><BR><BR><a href=/iPhone/><IMG SRC=about.png></a><BR><a href=/iPhone/>Start <b>Vandrel</b></a>"
        "</FONT></TD></TR></TABLE></P>");
    // Just the title between head and tail differs from page to page. Timeout and Unhandled share
    // theirs, so their pages are equal.
    const QString head = QStringLiteral(
        "<P><TABLE BORDER=0 WIDTH=100% CELLPADING=6><TR><TD COLSPAN=2 align=center><BR><BR><BR><FONT SIZE=7><b>");
    EXPECT_EQ(FixedPageHtml(FixedPage::Error, "/iPhone/"), head + "Error Vandrel" + tail);
    EXPECT_EQ(FixedPageHtml(FixedPage::Timeout, "/iPhone/"), head + "Vandrel" + tail);
    EXPECT_EQ(FixedPageHtml(FixedPage::Unhandled, "/iPhone/"), head + "Vandrel" + tail);
    EXPECT_EQ(FixedPageHtml(FixedPage::Startup, "/iPhone/"), head + "Starting application ..." + tail);
}

// --- Through the page layer ------------------------------------------------------

#include "cookies.h"
#include "data_connection.h"
#include "setup_page.h"
#include "test_support.h"
#include "user_session.h"

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <QTcpSocket>

namespace {

namespace wf = vandrel::webforms;

struct TestDesktop : wf::Form {
    explicit TestDesktop(wf::Session& s) : Form(s, QStringLiteral("TestDesktop")) {}
    // Makes the platform refuse this page to a session that has not logged on.
    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { created = true; }
    bool created = false;
};

// A family's logon page as the families build it.
struct TestLogon : wf::Form {
    explicit TestLogon(wf::Session& s)
        : Form(s, QStringLiteral("TestLogon")),
          IWButtonLogon(*this, QStringLiteral("IWButtonLogon")),
          IWButtonDesktop(*this, QStringLiteral("IWButtonDesktop")),
          IWButtonFail(*this, QStringLiteral("IWButtonFail"))
    {
        // Stands in for a successful logon. The session has to be marked as logged on before the
        // desktop is shown, because that page needs a logon. AplicaTimpSesiune puts the 20 minutes
        // into force.
        IWButtonLogon.onClick([this] {
            TIWUserSession* us = UserSession();
            us->a_Auth = true;
            us->a_TimpSesiune = 20;
            us->AplicaTimpSesiune();
            show<TestDesktop>();
        });
        // Asks for the same page without logging on, to provoke the refusal.
        IWButtonDesktop.onClick([this] { show<TestDesktop>(); });
        IWButtonFail.onClick([] { throw std::runtime_error("handler failed"); });
    }
    // Keeps the result of the start-up step, so that tests can see whether the page really
    // started.
    void IWAppFormCreate() override { started = StartPageCreate(1); }
    bool started = false;
    wf::Button IWButtonLogon;
    wf::Button IWButtonDesktop;
    wf::Button IWButtonFail;
};

// Both %2 marks are filled with the same link. The two-argument form of arg() replaces everything
// in one pass, so a "%" inside a title or a path is not taken for a mark.
const QString kPage = QStringLiteral(
    "<P><TABLE BORDER=0 WIDTH=100% CELLPADING=6><TR><TD COLSPAN=2 align=center><BR><BR><BR><FONT SIZE=7><b>%1</b>"
    "</FONT><BR><BR><BR><a href=%2><IMG SRC=about.png></a><BR><a href=%2>Start <b>Vandrel</b></a>"
    "</FONT></TD></TR></TABLE></P>");

class Web : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before a page is opened, since a session made while this is false ends at
        // once with the start-up page.
        data.AppStarted = true;
        DataConnection = &data;
        // Just these two paths are registered, which leaves /Tablet/ free for the tests of
        // unhandled paths and of registering.
        controller.registerFamily<TestLogon>({"/iPhone/", "/iPod/"});
        browser.setUserAgent(kIPhoneUA);
    }
    // The global pointer would otherwise outlive data, which is destroyed together with the
    // fixture.
    void TearDown() override { DataConnection = nullptr; }

    // Takes the short name: "Browser" is looked up as "Trovel_Vandrel_Browser_8080".
    QString cookie(const char* key) const
    {
        return browser.cookie(cookies::fullName(QLatin1String(key), browser.port()));
    }

    // Members are initialised in the order they are declared, so the Qt application exists before
    // the members below are built.
    bool appReady = (vandrel::test::ensureApp(), true);
    TDataConnection data;
    wf::Application app{TIWServerController::Settings()};
    // Declared after app and before browser, so the controller is in place before the first
    // request and is destroyed before the application it refers to.
    TIWServerController controller{app};
    wf::testing::Harness browser{app, 8080};
};

}  // namespace

TEST_F(Web, IPhoneGoesFromTheRootToItsFamilyAndBackToItsLiveSession)
{
    const auto& a = browser.open("/");
    EXPECT_EQ(a.kind, wf::AnswerKind::Redirect);
    EXPECT_EQ(a.redirect, "/iPhone");
    // Follows the redirect as a browser would, then takes the form that the new session shows.
    auto& logon = [&]() -> TestLogon& { browser.open(a.redirect); return browser.form<TestLogon>(); }();
    EXPECT_TRUE(logon.started);
    EXPECT_EQ(browser.last().kind, wf::AnswerKind::Page);
    EXPECT_EQ(cookie("ForceRefresh"), "True");
    EXPECT_EQ(cookie("Browser"), "SafariMobile");
    // The detected browser is kept for a day, the refresh setting for 3600 days.
    EXPECT_EQ(browser.last().cookies.value("Trovel_Vandrel_Browser_8080").days, 1);
    EXPECT_EQ(browser.last().cookies.value("Trovel_Vandrel_ForceRefresh_8080").days, 3600);

    // A live session is sent back to where it started.
    EXPECT_EQ(browser.open("/").redirect, "/iPhone/");
    EXPECT_EQ(browser.open("/iPhone/").kind, wf::AnswerKind::Page);
    // Coming back has joined the existing session, not made a second one.
    EXPECT_EQ(app.sessionCount(), 1);
}

TEST_F(Web, EndedSessionGoesThroughTheStartUrlWithoutALoop)
{
    browser.open("/iPhone");
    ASSERT_TRUE(browser.session());
    // Longer than the minute a session lasts before logon. The browser keeps its cookies, so it
    // goes on naming a session that is gone.
    browser.advance(std::chrono::minutes(2));
    EXPECT_EQ(app.sessionCount(), 0);

    // The first step leaves "/", the second ignores the ended session and detects the phone, and
    // the third gives a page. If the start URL also answered an ended session with itself, the
    // browser would circle there.
    EXPECT_EQ(browser.open("/").redirect, "/$/start/");
    EXPECT_EQ(browser.open("/$/start/").redirect, "/iPhone");
    EXPECT_EQ(browser.open("/iPhone").kind, wf::AnswerKind::Page);
    EXPECT_EQ(app.sessionCount(), 1);
}

TEST_F(Web, FamilyPathWithTheTrackCookieOfAnEndedSessionGoesToTheStart)
{
    // An ID that belongs to no session, followed by a track number, as a browser would still hold
    // it after its session ended.
    browser.setCookie("IW_CustomTrackID_8080", "NOSUCHSESSION_4");
    EXPECT_EQ(browser.open("/iphone").redirect, "/$/start/");
    EXPECT_TRUE(browser.cookie("IW_CustomTrackID_8080").isEmpty()) << "the stale cookie is dropped";
    EXPECT_EQ(browser.open("/$/start/").redirect, "/iPhone");
}

TEST_F(Web, FixedPagesOfTheSession)
{
    // Unregistered family: the page for unhandled requests, linking to it.
    const auto& unhandled = browser.open("/Tablet/");
    EXPECT_EQ(unhandled.kind, wf::AnswerKind::Unhandled);
    // Each a page of its own, at a phone's width.
    EXPECT_EQ(unhandled.body, wf::htmlDocument(kPage.arg("Vandrel", "/Tablet/")));
    EXPECT_TRUE(unhandled.body.contains("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
    // An unknown path is not repeated in the page; the link falls back to "/".
    EXPECT_EQ(browser.open("/no/such/<script>").body, wf::htmlDocument(kPage.arg("Vandrel", "/")));

    // Their picture, named relative to whichever path answered.
    for (const char* path : {"/Tablet/about.png", "/iPhone/ABOUT.PNG", "/about.png", "/$/about.png"})
        EXPECT_EQ(browser.open(path).redirect, "/Files/Phone/icon_about.png") << path;

    // An error in a page handler ends the session with the error page.
    browser.open("/iPod/");
    // The handler throws, and the page that comes back links to /iPod/, the path this session was
    // entered by, not to the first registered one.
    const auto& error = browser.click(browser.form<TestLogon>().IWButtonFail);
    EXPECT_EQ(error.kind, wf::AnswerKind::Ended);
    EXPECT_EQ(error.body, wf::htmlDocument(kPage.arg("Error Vandrel", "/iPod/")));

    // A post after the session timed out gets the time-out page.
    browser.open("/iPhone/");
    // One second past the minute that a session without logon may stay idle.
    browser.advance(std::chrono::seconds(61));
    const auto& timedOut = browser.fire("IWButtonLogon", "click", QString(), false);
    EXPECT_EQ(timedOut.kind, wf::AnswerKind::TimedOut);
    EXPECT_EQ(timedOut.body, wf::htmlDocument(kPage.arg("Vandrel", "/iPhone/")));
}

TEST_F(Web, SessionMadeBeforeTheDatabaseWasConnectedEndsWithTheStartUpPage)
{
    // Set before the first request, because the state at the time the session is made is what
    // decides.
    data.AppStarted = false;
    const auto& a = browser.open("/iPhone/");
    EXPECT_EQ(a.kind, wf::AnswerKind::Ended);
    EXPECT_EQ(a.body, wf::htmlDocument(kPage.arg("Starting application ...", "/iPhone/")));
    data.AppStarted = true;
    EXPECT_TRUE(browser.open<TestLogon>("/iPhone/").started) << "the next request starts a new session";
}

TEST_F(Web, OnlyALoggedOnSessionReachesPagesThatNeedALogon)
{
    browser.open("/iPhone/");
    const auto& refused = browser.click(browser.form<TestLogon>().IWButtonDesktop);
    // The refusal ends the session and shows no logon page, so the test opens a new one before it
    // logs on properly.
    EXPECT_EQ(refused.kind, wf::AnswerKind::Ended);
    EXPECT_EQ(refused.body, wf::htmlDocument(kPage.arg("Vandrel", "/iPhone/")));

    browser.open("/iPhone/");
    browser.click(browser.form<TestLogon>().IWButtonLogon);
    EXPECT_TRUE(browser.form<TestDesktop>().created);
    EXPECT_TRUE(browser.data<TIWUserSession>()->a_Auth);
}

TEST_F(Web, LogonRaisesTheSessionTimeOutToTheUsersSessionTime)
{
    browser.open("/iPhone/");
    // Still within the first minute, so the logon reaches a live session.
    browser.advance(std::chrono::seconds(50));
    browser.click(browser.form<TestLogon>().IWButtonLogon);
    // Far beyond the first minute but short of the 20 that the logon set. Asking for the session
    // count is no request and does not extend the time, so two more minutes make 21 and end the
    // session.
    browser.advance(std::chrono::minutes(19));
    EXPECT_EQ(app.sessionCount(), 1);
    browser.advance(std::chrono::minutes(2));
    EXPECT_EQ(app.sessionCount(), 0);
}

TEST_F(Web, BackButtonReturnsToAPageOfThisServerOnly)
{
    // Just a referrer with the same scheme, host and port is followed, with its path and query
    // kept. Another host, https in place of http, an address without a scheme and a missing
    // referrer all lead back to the entry path.
    const struct {
        const char* referrer;
        const char* expected;
    } rows[] = {
        {"", "/iPhone/"},
        {"http://localhost:8080/iPod/index.html?x=1", "/iPod/index.html?x=1"},
        {"http://evil.example/phish", "/iPhone/"},
        {"https://localhost:8080/iPod/", "/iPhone/"},
        {"//evil.example/x", "/iPhone/"},
    };
    for (const auto& r : rows) {
        wf::HttpRequest rq;
        rq.path = "/iPhone/";
        rq.port = 8080;
        rq.headers.insert("host", "localhost:8080");
        rq.headers.insert("user-agent", kIPhoneUA);
        // An empty entry stands for a request that has no referrer header at all.
        if (*r.referrer)
            rq.headers.insert("referer", r.referrer);
        const wf::HttpResponse start = app.handle(rq);
        std::string sessionCookie;
        // Keeps the name and value and cuts off the attributes after ";", which a browser does not
        // send back.
        for (const std::string& h : start.headerValues("Set-Cookie"))
            if (h.rfind("IntraWeb_Vandrel_8080=", 0) == 0)
                sessionCookie = h.substr(0, h.find(';'));
        ASSERT_FALSE(sessionCookie.empty()) << r.referrer;
        // Takes the ID out of the cookie: from "IntraWeb_Vandrel_8080=ABC_1" the value is "ABC_1"
        // and the ID "ABC".
        const QString id = QString::fromStdString(sessionCookie).section('=', 1).section('_', 0, 0);
        const auto session = app.findSession(id);
        ASSERT_TRUE(session) << r.referrer;

        // A submit of a form the session no longer shows.
        wf::HttpRequest post = rq;
        post.method = "POST";
        post.headers.insert("cookie", QString::fromStdString(sessionCookie));
        post.headers.insert("content-type", "application/x-www-form-urlencoded");
        // The track ID is the current one, so the unknown form is the one thing out of step. That
        // is the state after a Back button: the browser submits a page that the session has moved
        // on from.
        post.body = "__track=" + session->trackId().toLatin1() + "&__form=TIWOldPage&__fid=999&__ev=x:click";
        const wf::HttpResponse back = app.handle(post);
        EXPECT_EQ(back.kind, wf::AnswerKind::Redirect) << r.referrer;
        // The path is made absolute with the host the request named.
        EXPECT_EQ(back.header("Location"), std::string("http://localhost:8080") + r.expected) << r.referrer;
    }
}

TEST_F(Web, BrowserCheckCookies)
{
    // A current Chrome gets no Browser cookie, while a browser that is unknown, old or on a phone
    // does. Of these rows just the old Internet Explorer has the refresh turned off.
    const struct {
        const char* name;
        const char* ua;
        const char* forceRefresh;
        const char* browser;  // "" when not written
    } rows[] = {
        {"unknown", "curl/8.0", "True", "Unknown"},
        {"old IE", "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)", "False", "InternetExplore"},
        {"current chrome", kChromeUA, "True", ""},
        {"android browser",
         "Mozilla/5.0 (Linux; U; Android 4.0.3; GT-I9300) AppleWebKit/534.30 (KHTML, like Gecko) Version/4.0 Mobile "
         "Safari/534.30",
         "True", "Android"},
        {"old firefox", "Mozilla/5.0 (X11; Linux) Gecko/20100101 Firefox/3.6", "True", "Firefox"},
    };
    for (const auto& r : rows) {
        // A new browser for each row, so that cookies of the row before cannot stay behind. A
        // cookie that was not written reads as an empty string and compares equal to "".
        wf::testing::Harness b(app, 8080);
        b.setUserAgent(r.ua);
        b.open("/iPhone/");
        EXPECT_EQ(b.cookie("Trovel_Vandrel_ForceRefresh_8080"), r.forceRefresh) << r.name;
        EXPECT_EQ(b.cookie("Trovel_Vandrel_Browser_8080"), r.browser) << r.name;
    }
}

TEST_F(Web, UnknownBrowserWithTheSafariMobileCookieGoesToIPhoneLater)
{
    browser.open("/iPhone/");
    ASSERT_EQ(cookie("Browser"), "SafariMobile");
    // Without this the live session would decide the target, and the Browser cookie would not be
    // reached.
    browser.removeCookie("IntraWeb_Vandrel_8080");
    browser.setUserAgent("SomePhone/1.0");
    EXPECT_EQ(browser.open("/").redirect, "/iPhone");
}

TEST_F(Web, RegisteringRefusesUnknownAndDuplicatePaths)
{
    EXPECT_THROW(controller.registerFamily<TestLogon>({"/Nowhere/"}), std::invalid_argument);
    // Already registered by the fixture as /iPhone/; letter case does not make it a different
    // path.
    EXPECT_THROW(controller.registerFamily<TestLogon>({"/iphone/"}), std::invalid_argument);
    EXPECT_NO_THROW(controller.registerFamily<TestLogon>({"/Tablet/", "/IE/"}));
    // Registered with a slash at the end, yet also answered without it.
    EXPECT_EQ(browser.open("/IE").kind, wf::AnswerKind::Page);
}

namespace {

// One request over a real socket; the raw answer.
QByteArray httpGet(int port, const QByteArray& path, const QByteArray& userAgent, const QByteArray& cookie = {})
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    // A failed connection gives an empty answer, which the callers' checks on the first line then
    // report.
    if (!socket.waitForConnected(10000))
        return {};
    // "Connection: close" makes the server hang up after its answer, and that is what ends the
    // reading loop below without a long wait.
    QByteArray rq = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) +
                    "\r\nUser-Agent: " + userAgent + "\r\nConnection: close\r\n";
    if (!cookie.isEmpty())
        rq += "Cookie: " + cookie + "\r\n";
    // The extra line break is the blank line that ends the request headers; without it the server
    // would keep waiting for more.
    socket.write(rq + "\r\n");
    socket.waitForBytesWritten(10000);
    QByteArray answer;
    // Collects until the connection closes or nothing comes for 10 seconds. The last readAll takes
    // what arrived together with the close.
    while (socket.waitForReadyRead(10000))
        answer += socket.readAll();
    return answer + socket.readAll();
}

}  // namespace

TEST_F(Web, OverHttpTheRootRedirectsAndSetupShows)
{
    wf::Listeners listeners(app);
    wf::ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    // Port 0 lets the system pick a free one, so the real port is known after start and goes into
    // the cookie names and addresses below.
    config.httpPort = 0;
    config.workerThreads = 4;
    ASSERT_TRUE(listeners.start(config)) << listeners.error().toStdString();
    const int port = listeners.httpPort();

    const QByteArray root = httpGet(port, "/", kIPhoneUA);
    EXPECT_TRUE(root.startsWith("HTTP/1.1 302")) << root.left(200).toStdString();
    const QByteArray origin = "http://127.0.0.1:" + QByteArray::number(port);
    EXPECT_TRUE(root.contains("\r\nLocation: " + origin + "/iPhone\r\n")) << root.toStdString();

    // The Device cookie of another port is not this port's.
    const QByteArray other = httpGet(port, "/", kChromeUA, "Trovel_Vandrel_Device_1=0");
    EXPECT_TRUE(other.contains("\r\nLocation: " + origin + "/Chrome\r\n")) << other.toStdString();
    // The same cookie under this server's own port overrules the Chrome user agent.
    const QByteArray own = httpGet(port, "/", kChromeUA, "Trovel_Vandrel_Device_" + QByteArray::number(port) + "=0");
    EXPECT_TRUE(own.contains("\r\nLocation: " + origin + "/iPhone\r\n")) << own.toStdString();

    // The fixture registers no setup page, so this one has to come with the controller.
    const QByteArray setup = httpGet(port, "/Setup/", kChromeUA);
    EXPECT_TRUE(setup.startsWith("HTTP/1.1 200")) << setup.left(200).toStdString();
    EXPECT_TRUE(setup.contains("IWComboBox1"));
    EXPECT_TRUE(setup.contains("Other browser"));
    // Stops answering while the application and the data its pages use are still there.
    listeners.stop();
}
