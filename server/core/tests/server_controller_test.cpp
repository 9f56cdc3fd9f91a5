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

struct Case {
    const char* name;
    const char* path;
    const char* userAgent;
    QHash<QString, QString> cookies;  // names without the port: it is added
    const char* expected;             // nullptr: the platform dispatches
};

// Live sessions of the fake platform: id -> entry URL.
const QHash<QString, QString> kLive = {{"LIVE", "/iPad/"}};

std::optional<QString> route(const Case& c, int port = 8080)
{
    RoutingRequest r;
    r.path = QString::fromLatin1(c.path);
    r.userAgent = QString::fromLatin1(c.userAgent);
    r.port = port;
    r.cookie = [&](const QString& full) {
        for (auto it = c.cookies.begin(); it != c.cookies.end(); ++it) {
            if (it.key() + QLatin1Char('_') + QString::number(port) == full)
                return it.value();
        }
        return QString();
    };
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
    const Case c{"device on 8080", "/", kChromeUA, {{"Trovel_Vandrel_Device", "0"}}, "/iPhone"};
    EXPECT_EQ(route(c, 8080), "/iPhone");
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
    r.cookie = [](const QString&) -> QString { throw std::runtime_error("cookie store"); };
    EXPECT_EQ(RouteRequest(r, [](const QString&) { return std::nullopt; }), std::nullopt);
}

TEST(ServerController, VerificaCaleKnowsTheTwentyEntryPaths)
{
    EXPECT_EQ(EntryPaths().size(), 20);
    for (const char* p : {"/setup", "/ANDROIDPAD", "/BrowserAdv", "/chrome", "/safari", "/androidphone", "/android",
                          "/ipad", "/macintosh", "/ipod", "/iphone", "/text", "/smartphone", "/tablet", "/ie",
                          "/opera", "/firefox", "/netscape", "/browser", "/textadv"})
        EXPECT_TRUE(VerificaCale(QString::fromLatin1(p))) << p;
    for (const char* p : {"/iphone/", "/", "/$/start/", "iphone", "/iphones", "/Files", ""})
        EXPECT_FALSE(VerificaCale(QString::fromLatin1(p))) << p;
}

TEST(ServerController, FixedPagesAreExact)
{
    const QString tail = QStringLiteral(
        "</b></FONT><BR><BR><BR><a href=/iPhone/><IMG SRC=about.png></a><BR><a href=/iPhone/>Start <b>Vandrel</b></a>"
        "</FONT></TD></TR></TABLE></P>");
    const QString head = QStringLiteral(
        "<P><TABLE BORDER=0 WIDTH=100% CELLPADING=6><TR><TD COLSPAN=2 align=center><BR><BR><BR><FONT SIZE=7><b>");
    EXPECT_EQ(FixedPageHtml(FixedPage::Error, "/iPhone/"), head + "Error Vandrel" + tail);
    EXPECT_EQ(FixedPageHtml(FixedPage::Timeout, "/iPhone/"), head + "Vandrel" + tail);
    EXPECT_EQ(FixedPageHtml(FixedPage::Unhandled, "/iPhone/"), head + "Vandrel" + tail);
    EXPECT_EQ(FixedPageHtml(FixedPage::Startup, "/iPhone/"), head + "Starting application ..." + tail);
}
