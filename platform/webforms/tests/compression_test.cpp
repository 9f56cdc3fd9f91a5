// Answers leave compressed when the browser takes gzip and they are worth
// it, decode to exactly the bytes the layer built, and pages are never
// cached while static files keep their caching.

#include "webforms/compression.h"
#include "webforms/demo/demo_form.h"
#include "webforms/webforms.h"

#include <gtest/gtest.h>
#include <httplib.h>

using namespace vandrel::webforms;

namespace {

// The loop stops only once the text is long enough, so resize() then cuts it to exactly the size
// asked for. The cut may fall inside a tag or a multi-byte letter, which does no harm, as the
// tests compare bytes. The repeated tags are what let gzip reach the size ratio checked below.
std::string markup(std::size_t bytes)
{
    std::string out;
    for (int i = 0; out.size() < bytes; ++i)
        out += "<div id=\"IWLabel" + std::to_string(i) + "\" class=\"iwl\">Ștefan Popescu</div>";
    out.resize(bytes);
    return out;
}

TEST(Compression, AnswersDecodeToTheBytesTheLayerBuilt)
{
    struct Case {
        const char* name;
        AnswerKind kind;
        std::string contentType;
        std::size_t bytes;
        // Null means the request has no such header at all, which differs from a header with an
        // empty value.
        const char* acceptEncoding;
        bool compressed;
        // Empty means that no Cache-Control value may be set.
        const char* cacheControl;
    };
    // Each uncompressed row fails for one reason: a body one byte under kCompressFrom, gzip
    // missing from the offer or refused by q=0, no header, or a content type not worth packing.
    // The picture keeps the Page kind, so that its type alone decides.
    const Case cases[] = {
        {"a page", AnswerKind::Page, "text/html; charset=utf-8", 40000, "gzip, deflate, br", true, "no-store"},
        {"a change set", AnswerKind::Changes, "application/json; charset=utf-8", 5000, "br, gzip", true, "no-store"},
        {"under 1 KB", AnswerKind::Changes, "application/json; charset=utf-8", kCompressFrom - 1, "gzip", false,
         "no-store"},
        {"gzip not offered", AnswerKind::Page, "text/html; charset=utf-8", 40000, "br, zstd", false, "no-store"},
        {"gzip refused", AnswerKind::Page, "text/html; charset=utf-8", 40000, "gzip;q=0, br", false, "no-store"},
        {"no Accept-Encoding", AnswerKind::Page, "text/html; charset=utf-8", 40000, nullptr, false, "no-store"},
        {"a picture", AnswerKind::Page, "image/png", 40000, "gzip", false, "no-store"},
        {"a static script", AnswerKind::Static, "application/javascript", 40000, "gzip", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest rq;
        if (c.acceptEncoding)
            rq.headers.insert(QStringLiteral("accept-encoding"), QString::fromLatin1(c.acceptEncoding));
        HttpResponse answer;
        answer.kind = c.kind;
        answer.contentType = c.contentType;
        answer.body = markup(c.bytes);
        // The copy has to be taken first, because prepareForWire() replaces the body in place.
        const std::string original = answer.body;
        prepareForWire(rq, answer);
        EXPECT_EQ(answer.header("Cache-Control"), c.cacheControl);
        if (!c.compressed) {
            EXPECT_EQ(answer.header("Content-Encoding"), "");
            EXPECT_EQ(answer.body, original);
            continue;
        }
        EXPECT_EQ(answer.header("Content-Encoding"), "gzip");
        EXPECT_EQ(answer.header("Vary"), "Accept-Encoding");
        // 40000 bytes must shrink to under 10000, and 5000 to under 1250.
        EXPECT_LT(answer.body.size(), original.size() / 4);
        EXPECT_EQ(gzipDecompress(answer.body), original);
    }
}

TEST(Compression, FilesAndEncodedOrCachedAnswersAreLeftAlone)
{
    HttpRequest rq;
    rq.headers.insert(QStringLiteral("accept-encoding"), QStringLiteral("gzip"));
    // A file answer carries a path and no body, so even the no-store given to pages must not
    // appear on it.
    HttpResponse file;
    file.kind = AnswerKind::File;
    file.filePath = QStringLiteral("/tmp/whatever.txt");
    file.contentType = "text/plain";
    prepareForWire(rq, file);
    EXPECT_EQ(file.header("Cache-Control"), "");
    EXPECT_EQ(file.header("Vary"), "");
    EXPECT_EQ(file.header("Content-Encoding"), "");

    HttpResponse cached;
    // The first test sees a body of 5000 bytes compressed, so size is not what keeps this one as
    // it is.
    cached.body = markup(5000);
    cached.headers.emplace_back("Cache-Control", "public, max-age=60");
    // Even "identity" counts as an encoding already chosen. Packing the body after that would
    // leave the header describing something else.
    cached.headers.emplace_back("Content-Encoding", "identity");
    const std::string original = cached.body;
    prepareForWire(rq, cached);
    EXPECT_EQ(cached.header("Cache-Control"), "public, max-age=60");
    EXPECT_EQ(cached.body, original);
}

TEST(Compression, AcceptEncodingTakesGzipAsHttpSays)
{
    // Names match in any case, and a zero weight refuses however it is written. An entry for gzip
    // itself outweighs "*" wherever it stands: "*;q=0, gzip" accepts and "gzip;q=0, *" refuses.
    const std::pair<const char*, bool> rows[] = {
        {"gzip", true},          {"GZip", true},     {"x-gzip", true},       {"deflate, gzip;q=0.5", true},
        {"gzip;q=0", false},     {"gzip; q=0.0", false}, {"br, zstd", false}, {"*", true},
        {"*;q=0, gzip", true},   {"gzip;q=0, *", false}, {"", false},         {"identity", false},
    };
    for (const auto& [value, takes] : rows)
        EXPECT_EQ(acceptsGzip(value), takes) << value;
}

TEST(Compression, ThroughARealSocket)
{
    Application app;
    demo::installDemo(app);
    Listeners listeners(app);
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    // Port 0 lets the system pick a free port. The real number can be read from httpPort() only
    // after start() has succeeded.
    config.httpPort = 0;
    ASSERT_TRUE(listeners.start(config)) << listeners.error().toStdString();
    httplib::Client client("127.0.0.1", listeners.httpPort());
    client.set_decompress(false);  // the bytes as they travel

    const auto page = client.Get("/demo/", {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(page->get_header_value("Cache-Control"), "no-store");
    const std::string html = gzipDecompress(page->body);
    EXPECT_NE(html.find("</html>"), std::string::npos);
    // The length must count the compressed bytes. The length of the built page would leave the
    // client waiting for more.
    EXPECT_EQ(std::stoul(page->get_header_value("Content-Length")), page->body.size());

    // The same asset both ways: the same bytes, and its long caching kept.
    const auto plain = client.Get("/$/wf/webforms.js?v=1");
    const auto packed = client.Get("/$/wf/webforms.js?v=1", {{"Accept-Encoding", "gzip"}});
    ASSERT_TRUE(plain);
    ASSERT_TRUE(packed);
    EXPECT_EQ(plain->get_header_value("Content-Encoding"), "");
    EXPECT_EQ(packed->get_header_value("Content-Encoding"), "gzip");
    EXPECT_EQ(gzipDecompress(packed->body), plain->body);
    EXPECT_EQ(packed->get_header_value("Cache-Control"), "public, max-age=31536000, immutable");
    listeners.stop();
}

}  // namespace
