/*
 * Runs the application end to end, mostly over loopback sockets: a test builds an Application,
 * starts Listeners with port 0, reads back the port that was bound and talks to it with an HTTP or
 * TLS client. The form test carries cookies and hidden fields from one answer into the next
 * request, so its steps must keep their order. Folder access is checked first in process through
 * the Harness and then once more over a socket. The HTTPS tests take certificate, key and root
 * from a Pki object and cover a good start, a redirect from plain HTTP and starts that must fail.
 */
#include "test_forms.h"
#include "test_tls.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/ssl.h>

using namespace vandrel::webforms;
using vandrel::webforms::test::between;
using vandrel::webforms::test::Pki;
using vandrel::webforms::test::tlsGet;
using vandrel::webforms::test::TlsResult;
using vandrel::webforms::testing::Harness;

namespace {

// Builds one Cookie request header from the answer's Set-Cookie headers by cutting each value at
// its first semicolon: "a=1; Path=/" and "b=2" become "a=1; b=2". A value without a semicolon is
// kept whole, because find() then gives npos. The result is dereferenced unchecked, so callers
// must first assert that a response arrived.
std::string cookieHeader(const httplib::Result& r)
{
    std::string out;
    for (const auto& [name, value] : r->headers) {
        if (name != "Set-Cookie")
            continue;
        if (!out.empty())
            out += "; ";
        out += value.substr(0, value.find(';'));
    }
    return out;
}

TEST(WebformsHttp, DemoFormThroughARealSocket)
{
    Application app;
    demo::installDemo(app);
    Listeners listeners(app);
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    // Port 0 lets the system pick a free port, so tests running side by side do not collide. The
    // real number is known only after start().
    config.httpPort = 0;
    ASSERT_TRUE(listeners.start(config)) << listeners.error().toStdString();
    const int port = listeners.httpPort();
    ASSERT_GT(port, 0);

    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    const auto page = client.Get("/demo/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_LT(page->body.size(), 100u * 1024);
    const std::string cookies = cookieHeader(page);
    // The cookie name carries the port, so the expected name is put together from the port just
    // bound.
    EXPECT_NE(cookies.find("WebForms_" + std::to_string(port) + "="), std::string::npos);

    // These hidden fields tie a post to this session, form and rendering. between() gives an empty
    // string when the mark is missing, which the size check below catches for the track id.
    const QString track = between(page->body, QStringLiteral("name=\"__track\" value=\""), QStringLiteral("\""));
    const QString fid = between(page->body, QStringLiteral("name=\"__fid\" value=\""), QStringLiteral("\""));
    const QString seq = between(page->body, QStringLiteral("name=\"__seq\" value=\""), QStringLiteral("\""));
    ASSERT_EQ(track.size(), 32);
    // The body ends in an open "__seq=" so that each of the two posts can append its own number:
    // the first uses the one from the page, the second the one from the first answer. The colon of
    // the event is sent as %3A.
    const std::string form = "__track=" + track.toStdString() + "&__fid=" + fid.toStdString() +
                             "&__form=DemoForm&__ev=IWButtonAsync%3Aclick&__async=1&IWEditName=x&__seq=";
    const std::string first = form + seq.toStdString();
    httplib::Headers headers{{"Cookie", cookies}};
    const auto async = client.Post("/demo/", headers, first, "application/x-www-form-urlencoded");
    ASSERT_TRUE(async);
    EXPECT_EQ(async->status, 200);
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(async->body)).object();
    const QJsonArray changes = answer.value(QStringLiteral("u")).toArray();
    // The post also carries IWEditName, yet only the counter label may come back as changed.
    ASSERT_EQ(changes.size(), 1) << async->body;
    EXPECT_EQ(changes[0].toObject().value(QStringLiteral("id")).toString(), QStringLiteral("IWLabelCount"));
    EXPECT_TRUE(changes[0].toObject().value(QStringLiteral("o")).toString().contains(QLatin1String(">1</span>")));

    // The same POST without script, from the page as the answer left it,
    // is an ordinary submit: the browser is sent to the page (by an
    // absolute address, which text browsers want), which a GET loads.
    std::string plain = form + std::to_string(answer.value(QStringLiteral("q")).toInteger());
    // The removed text is exactly ten characters long. It has to be present, since replace()
    // throws when find() gives npos.
    plain.replace(plain.find("&__async=1"), 10, "");
    const auto full = client.Post("/demo/", headers, plain, "application/x-www-form-urlencoded");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, 303);
    EXPECT_EQ(full->get_header_value("Location"), "http://127.0.0.1:" + std::to_string(port) + "/demo/");
    // The client keeps no cookies of its own, so the session's cookies are passed by hand on each
    // request.
    const auto shown = client.Get("/demo/", headers);
    ASSERT_TRUE(shown);
    EXPECT_NE(shown->body.find("<!DOCTYPE html>"), std::string::npos);
    // One click came by the async post and one by the plain submit, which makes 2; loading the
    // page adds nothing.
    EXPECT_NE(shown->body.find(">2</span>"), std::string::npos);

    // A cross-site submit does not know the track id.
    const auto forged = client.Post("/demo/", headers, "__ev=IWButtonAsync%3Aclick&__async=1", "application/x-www-form-urlencoded");
    ASSERT_TRUE(forged);
    // The cookies sent are the valid ones, so the refusal comes from the missing hidden fields and
    // not from an unknown session.
    EXPECT_EQ(forged->status, 403);
    client.stop();
    listeners.stop();
}

// Mounts only the Files subfolder and puts secret.txt beside it, so a path that climbs out of the
// mount has something to find. The table holds exact and differently cased names, dot segments,
// backslashes, a link, a missing file and the bare folder.
TEST(WebformsHttp, StaticFoldersServeFilesAndNothingOutside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("Files/Phone"));
    // A failed ASSERT_TRUE returns from this lambda only, not from the test, and needs the lambda
    // to return void.
    auto write = [&](const QString& rel, const QByteArray& data) {
        QFile f(dir.filePath(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    write(QStringLiteral("Files/Phone/Icon_Mail.png"), "PNGDATA");
    write(QStringLiteral("Files/style.css"), "body{}");
    write(QStringLiteral("secret.txt"), "SECRET");
    // The link lies inside the mount but its target does not, so looking at the requested path
    // alone would not be enough to refuse it.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("secret.txt")), dir.filePath(QStringLiteral("Files/link.txt"))));

    Application app;
    app.mount(QStringLiteral("/Files/"), dir.filePath(QStringLiteral("Files")));
    Harness browser(app);
    struct Row {
        const char* path;
        int status;
        // Null for the rows that expect no file; the content check is then skipped.
        const char* body;
    } rows[] = {
        {"/Files/Phone/Icon_Mail.png", 200, "PNGDATA"},
        {"/Files/phone/icon_mail.png", 200, "PNGDATA"},  // the pages name some pictures in another case
        {"/files/style.css", 200, "body{}"},
        {"/Files/../secret.txt", 404, nullptr},
        {"/Files/Phone/../../secret.txt", 404, nullptr},
        {"/Files/link.txt", 404, nullptr},
        {"/Files/Phone\\..\\..\\secret.txt", 404, nullptr},
        {"/Files/missing.png", 404, nullptr},
        {"/Files/", 404, nullptr},
    };
    for (const Row& r : rows) {
        const auto& a = browser.open(QLatin1String(r.path));
        EXPECT_EQ(a.status, r.status) << r.path;
        EXPECT_FALSE(a.body.contains(QLatin1String("SECRET"))) << r.path;
        if (r.body) {
            // In process, a served file is named by filePath, so its content is read from there
            // and not from the body.
            QFile served(a.filePath);
            ASSERT_TRUE(served.open(QIODevice::ReadOnly)) << r.path;
            EXPECT_EQ(served.readAll(), QByteArray(r.body)) << r.path;
        }
    }

    // Through the socket: content type, caching headers, a conditional GET.
    Listeners listeners(app);
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    config.httpPort = 0;
    ASSERT_TRUE(listeners.start(config));
    httplib::Client client("127.0.0.1", listeners.httpPort());
    const auto icon = client.Get("/Files/phone/ICON_MAIL.PNG");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->status, 200);
    EXPECT_EQ(icon->body, "PNGDATA");
    EXPECT_EQ(icon->get_header_value("Content-Type"), "image/png");
    EXPECT_NE(icon->get_header_value("Cache-Control").find("max-age="), std::string::npos);
    // The tag came from a request spelled in another case, so the 304 also shows that both
    // spellings lead to the same tagged file.
    const auto again = client.Get("/Files/Phone/Icon_Mail.png", {{"If-None-Match", icon->get_header_value("ETag")}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    // The escapes decode to "..". Only the body is checked here, so the status of the refusal is
    // left open.
    const auto escape = client.Get("/Files/%2e%2e/secret.txt");
    ASSERT_TRUE(escape);
    EXPECT_EQ(escape->body.find("SECRET"), std::string::npos);
    client.stop();
    listeners.stop();
}

// --- HTTPS ------------------------------------------------------------------
TEST(WebformsHttps, ServesPagesWithAPasswordProtectedKeyAndItsRootChain)
{
    // This must be the same text as config.keyPassword below, or the key cannot be opened and
    // start() fails.
    Pki pki("key password 21 chars");
    Application app;
    demo::installDemo(app);
    Listeners listeners(app);
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    config.httpPort = 0;
    config.https = true;
    config.certificateFile = pki.cert;
    config.keyFile = pki.key;
    config.rootFile = pki.root;
    config.keyPassword = QStringLiteral("key password 21 chars");
    ASSERT_TRUE(listeners.start(config)) << listeners.error().toStdString();
    ASSERT_GT(listeners.httpsPort(), 0);

    const TlsResult ok = tlsGet(listeners.httpsPort(), "/demo/");
    // Either version is accepted, because the two ends agree on one during the handshake.
    EXPECT_TRUE(ok.protocol == "TLSv1.3" || ok.protocol == "TLSv1.2") << ok.protocol;
    EXPECT_EQ(ok.chainLength, 2) << "the certificate and its root";
    EXPECT_NE(ok.response.find("HTTP/1.1 200"), std::string::npos);
    const std::string cookieName = "WebForms_" + std::to_string(listeners.httpsPort()) + "=";
    EXPECT_NE(ok.response.find(cookieName), std::string::npos);
    // The cookie must carry the Secure attribute, which keeps browsers from sending it over plain
    // HTTP.
    EXPECT_NE(ok.response.find("; Secure"), std::string::npos);

    // A refused handshake shows up as an empty protocol name.
    EXPECT_TRUE(tlsGet(listeners.httpsPort(), "/demo/", TLS1_1_VERSION).protocol.empty()) << "TLS 1.1 is refused";
    listeners.stop();

    // Plain HTTP blocked: sent to the HTTPS port.
    config.blockPlainHttp = true;
    // The same Listeners object is started again after stop(). With port 0 the ports can differ
    // from the first run, so both are read anew below.
    ASSERT_TRUE(listeners.start(config)) << listeners.error().toStdString();
    httplib::Client plain("127.0.0.1", listeners.httpPort());
    const auto r = plain.Get("/demo/");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 301);
    EXPECT_EQ(r->get_header_value("Location"), "https://127.0.0.1:" + std::to_string(listeners.httpsPort()) + "/demo/");
    plain.stop();
    listeners.stop();
}

// Each start differs from a working setup in one point: first only the password is wrong, then the
// password is right and the certificate file does not exist. That way each failure has a single
// cause.
TEST(WebformsHttps, WrongKeyPasswordOrMissingFilesFailToStart)
{
    Pki pki("right");
    Application app;
    Listeners listeners(app);
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    config.httpPort = 0;
    config.https = true;
    config.certificateFile = pki.cert;
    config.keyFile = pki.key;
    config.rootFile = pki.root;
    config.keyPassword = QStringLiteral("Xq7-not-it");
    EXPECT_FALSE(listeners.start(config));
    EXPECT_FALSE(listeners.error().isEmpty());
    // Only a fragment is searched for, so a message that quotes just the start of the password
    // would fail as well.
    EXPECT_FALSE(listeners.error().contains(QLatin1String("Xq7"))) << "the password is never shown";
    config.keyPassword = QStringLiteral("right");
    config.certificateFile = pki.dir.filePath(QStringLiteral("missing.pem"));
    EXPECT_FALSE(listeners.start(config));
    // Plain HTTP was configured too, but a failed HTTPS setup must not leave that half running.
    EXPECT_FALSE(listeners.isRunning());
}

}  // namespace
