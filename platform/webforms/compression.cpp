#include "webforms/compression.h"

#include <QString>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace vandrel::webforms {

namespace {

// Level 5: within a few percent of the default's size on markup and JSON at
// a good part less CPU; the page layer compresses every answer it sends.
constexpr int kLevel = 5;
// A change set or small page packs to a packet or two at any level, so the
// bytes a slower level saves buy nothing, while its cost is as large as the
// event's own: level 3 (the fast matcher) at half level 5's work there.
constexpr int kSmallLevel = 3;
constexpr std::size_t kSmallAnswer = 16 * 1024;

bool compressible(const std::string& contentType)
{
    const std::string_view t(contentType);
    return t.starts_with("text/") || t.starts_with("application/json") || t.starts_with("application/javascript") ||
           t.starts_with("image/svg+xml");
}

// Everything but files and the answers that carry none of a session's data.
bool dynamicAnswer(AnswerKind kind)
{
    return kind != AnswerKind::Static && kind != AnswerKind::File && kind != AnswerKind::NotFound &&
           kind != AnswerKind::Redirect;
}

bool hasHeader(const HttpResponse& r, const char* name)
{
    return !r.header(name).empty();
}

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

bool acceptsGzip(std::string_view acceptEncoding)
{
    const std::string value = lowerAscii(acceptEncoding);
    std::string_view rest(value);
    bool byStar = false;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const std::string_view item = trimmed(rest.substr(0, comma));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const auto semi = item.find(';');
        const std::string_view coding = trimmed(item.substr(0, semi));
        bool refused = false;
        if (semi != std::string_view::npos) {
            std::string_view param = trimmed(item.substr(semi + 1));
            if (param.starts_with("q=")) {
                param.remove_prefix(2);
                refused = QString::fromLatin1(param.data(), qsizetype(param.size())).toDouble() <= 0;
            }
        }
        if (coding == "gzip" || coding == "x-gzip")
            return !refused;
        if (coding == "*")
            byStar = !refused;
    }
    return byStar;
}

std::string gzipCompress(std::string_view data)
{
    // A window no larger than the answer finds every match a full one
    // would, and with a hash table to match it the stream neither allocates
    // nor clears the quarter megabyte a full-size one needs for a change set
    // of a few KB.
    int windowBits = 9;
    while (windowBits < 15 && (std::size_t(1) << windowBits) < data.size())
        ++windowBits;
    const int memLevel = std::clamp(windowBits - 7, 1, 8);
    z_stream z{};
    // + 16: a gzip wrapper rather than zlib's own.
    const int level = data.size() < kSmallAnswer ? kSmallLevel : kLevel;
    if (deflateInit2(&z, level, Z_DEFLATED, windowBits + 16, memLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::string out;
    out.resize(deflateBound(&z, static_cast<uLong>(data.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

std::string gzipDecompress(std::string_view data)
{
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return {};
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, sizeof chunk - z.avail_out);
    }
    inflateEnd(&z);
    return rc == Z_STREAM_END ? out : std::string();
}

void prepareForWire(const HttpRequest& request, HttpResponse& answer)
{
    if (dynamicAnswer(answer.kind) && !hasHeader(answer, "Cache-Control"))
        answer.headers.emplace_back("Cache-Control", "no-store");
    // No page frames another of ours, so no site may frame one: a framed
    // Users or Desktop page would let another site lead a logged-on user's
    // clicks. The old header for the browsers that lack frame-ancestors.
    for (const auto& [name, value] : {std::pair{"X-Frame-Options", "DENY"},
                                      std::pair{"Content-Security-Policy", "frame-ancestors 'none'"},
                                      std::pair{"X-Content-Type-Options", "nosniff"},
                                      std::pair{"Referrer-Policy", "same-origin"}}) {
        if (!hasHeader(answer, name))
            answer.headers.emplace_back(name, value);
    }
    if (!answer.filePath.isEmpty() || answer.body.size() < kCompressFrom || !compressible(answer.contentType) ||
        hasHeader(answer, "Content-Encoding"))
        return;
    answer.headers.emplace_back("Vary", "Accept-Encoding");
    if (!acceptsGzip(request.headers.value(QStringLiteral("accept-encoding")).toStdString()))
        return;
    std::string packed = gzipCompress(answer.body);
    if (packed.empty() || packed.size() >= answer.body.size())
        return;
    answer.body = std::move(packed);
    answer.headers.emplace_back("Content-Encoding", "gzip");
}

}  // namespace vandrel::webforms
