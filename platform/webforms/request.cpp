/*
 * Parses a raw HTTP request into cookies, query values and form fields, and collects the answer to
 * it. The Request constructor does the parsing once, through the same URL decoder that
 * parseUrlEncoded() uses; host() and origin() check the Host header anew on each call. Reply's
 * setters fill one HttpResponse and mark it answered, while cookies wait in a list of their own.
 * finish() comes last: it turns them into Set-Cookie headers and moves the response out.
 */
#include "webforms/request.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <cctype>

namespace vandrel::webforms {

namespace {

bool sameName(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal would otherwise read past the end of a
    // shorter b. The casts are needed since tolower() is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Cookie values may hold any text; what a cookie-octet cannot carry is
// percent-encoded, "%" included, and decoded when read.
QString encodeCookieValue(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    QString out;
    for (unsigned char c : utf8) {
        // Works on UTF-8 bytes, so ";" becomes "%3B" and "é" becomes "%C3%A9". A "+" stays plain,
        // which is why the Request constructor decodes cookies with plusIsSpace false.
        const bool plain = c > 0x20 && c < 0x7F && c != '"' && c != ',' && c != ';' && c != '\\' && c != '%';
        if (plain)
            out += QLatin1Char(static_cast<char>(c));
        else
            out += QStringLiteral("%%1").arg(static_cast<uint>(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

}  // namespace

std::string HttpResponse::header(const std::string& name) const
{
    for (const auto& [n, v] : headers)
        if (sameName(n, name))
            return v;
    return {};
}

std::vector<std::string> HttpResponse::headerValues(const std::string& name) const
{
    std::vector<std::string> out;
    for (const auto& [n, v] : headers)
        if (sameName(n, name))
            out.push_back(v);
    return out;
}

namespace {

// Text without escapes, the most of what a form posts, goes to UTF-16 as it
// stands.
QString decode(QByteArrayView text, bool plusIsSpace)
{
    if (!text.contains('%') && !(plusIsSpace && text.contains('+')))
        return QString::fromUtf8(text);
    // Bytes are collected first and converted once at the end, since one character may span
    // several escapes: "%C3%A9" is a single "é". A "%" without two hex digits after it is kept as
    // text, so "100%" comes through unchanged.
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return QString::fromUtf8(out);
}

// The pairs of "a=1&b=2", decoded as UTF-8, read in place.
template <class Take>
void forEachUrlEncoded(QByteArrayView text, Take&& take)
{
    while (!text.isEmpty()) {
        qsizetype end = text.indexOf('&');
        if (end < 0)
            end = text.size();
        const QByteArrayView part = text.first(end);
        // For the last pair end equals the size, and end + 1 would lie outside the view; min()
        // leaves an empty view, which ends the loop.
        text = text.sliced(std::min(end + 1, text.size()));
        if (part.isEmpty())
            continue;
        // Splitting comes before decoding, so an escaped "%26" or "%3D" stays inside its value.
        // Only the first "=" divides: "a=b=c" gives "a" and "b=c", and a bare "a" gets an empty
        // value.
        const qsizetype eq = part.indexOf('=');
        if (eq < 0)
            take(decode(part, true), QString());
        else
            take(decode(part.first(eq), true), decode(part.sliced(eq + 1), true));
    }
}

}  // namespace

QString urlDecode(const QByteArray& text, bool plusIsSpace)
{
    return decode(text, plusIsSpace);
}

QByteArray urlEncode(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

std::vector<std::pair<QString, QString>> parseUrlEncoded(const QByteArray& text)
{
    std::vector<std::pair<QString, QString>> out;
    forEachUrlEncoded(text, [&](QString name, QString value) { out.emplace_back(std::move(name), std::move(value)); });
    return out;
}

Request::Request(HttpRequest raw) : raw_(std::move(raw))
{
    for (const QString& part : raw_.headers.value(QStringLiteral("cookie")).split(QLatin1Char(';'))) {
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        // Skips parts without "=" and parts with an empty name.
        if (eq <= 0)
            continue;
        const QString name = part.left(eq).trimmed();
        QString value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // The first of two cookies of one name is the one with the longer path.
        if (!cookies_.contains(name))
            cookies_.insert(name, urlDecode(value.toLatin1(), false));
    }
    // insert() overwrites, so the last of several query parameters of one name wins: "a=1&a=2"
    // gives 2. For the form fields below the first one stays, giving 1.
    if (!raw_.query.isEmpty())
        forEachUrlEncoded(raw_.query.toUtf8(), [&](const QString& n, const QString& v) { query_.insert(n, v); });
    const QString type = raw_.headers.value(QStringLiteral("content-type")).toLower();
    // A POST without a content type is read as a form too. Any other type, multipart included,
    // leaves fields_ empty, and the body is still there through raw().
    if (raw_.method == QLatin1String("POST") && (type.isEmpty() || type.startsWith(QLatin1String("application/x-www-form-urlencoded")))) {
        forEachUrlEncoded(raw_.body, [&](const QString& n, const QString& v) {
            if (!fields_.has(n))
                fields_.set(n, v);
        });
    }
}

QString Request::host() const
{
    // A bracketed IPv6 address keeps its brackets, since the colons inside are not a port
    // separator: "[::1]:8080" gives "[::1]", and "shop.example:8080" gives "shop.example". A
    // missing "]" empties h and so leads to "localhost".
    QString h = header(QStringLiteral("host")).trimmed();
    if (h.startsWith(QLatin1Char('['))) {
        const qsizetype end = h.indexOf(QLatin1Char(']'));
        h = end > 0 ? h.left(end + 1) : QString();
    } else {
        const qsizetype colon = h.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            h = h.left(colon);
    }
    // Only a plain host name or address may go into URLs the server builds.
    const bool plain = !h.isEmpty() && h.size() <= 253 && std::all_of(h.begin(), h.end(), [](QChar c) {
        const bool asciiAlnum = c.unicode() < 128 && c.isLetterOrNumber();
        return asciiAlnum || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('[') ||
               c == QLatin1Char(']') || c == QLatin1Char(':');
    });
    return plain ? h : QStringLiteral("localhost");
}

namespace {

bool isPort(QStringView p)
{
    bool ok = false;
    const int n = p.toInt(&ok);
    // toInt() alone would also take a sign, as in "+80", so each character has to be a digit. At
    // most five of them are allowed, which turns down "000080"; 0 is no port either.
    return ok && p.size() <= 5 && std::all_of(p.begin(), p.end(), [](QChar c) { return c.isDigit(); }) && n > 0 &&
           n <= 65535;
}

// Labels of letters, digits, '-' and '_' between single dots (an IPv4
// address is one too).
bool isHostName(QStringView h)
{
    if (h.isEmpty() || h.size() > 253 || h.startsWith(u'.') || h.contains(u".."))
        return false;
    return std::all_of(h.begin(), h.end(), [](QChar c) {
        return (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'.' || c == u'-' || c == u'_';
    });
}

bool isIpv6(QStringView h)
{
    // Looks at length and characters, not at the grouping. 45 is the longest written form: six
    // groups of four digits with their colons make 30, and a dotted IPv4 tail adds up to 15.
    return h.size() >= 2 && h.size() <= 45 && std::all_of(h.begin(), h.end(), [](QChar c) {
        return (c.unicode() < 128 && c.isDigit()) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') ||
               c == u':' || c == u'.';
    });
}

}  // namespace

QString Request::origin() const
{
    const QString h = header(QStringLiteral("host")).trimmed();
    QStringView rest;
    if (h.startsWith(QLatin1Char('['))) {
        const qsizetype end = h.indexOf(QLatin1Char(']'));
        if (end < 0 || !isIpv6(QStringView(h).mid(1, end - 1)))
            return {};
        rest = QStringView(h).mid(end + 1);
    } else {
        const qsizetype colon = h.indexOf(QLatin1Char(':'));
        if (!isHostName(QStringView(h).left(colon < 0 ? h.size() : colon)))
            return {};
        rest = colon < 0 ? QStringView() : QStringView(h).mid(colon);
    }
    // What follows the host must be nothing at all or ":" and a valid port. "shop.example:" is
    // refused, as isPort() fails on empty text, and so is "[::1]x".
    if (!rest.isEmpty() && !(rest.startsWith(u':') && isPort(rest.mid(1))))
        return {};
    return (raw_.secure ? QStringLiteral("https://") : QStringLiteral("http://")) + h;
}

QString Request::applicationUrl() const
{
    return (raw_.secure ? QStringLiteral("https://") : QStringLiteral("http://")) + host() + QLatin1Char(':') +
           QString::number(raw_.port);
}

void Reply::setHtml(const QString& html, int status)
{
    response_.status = status;
    response_.contentType = "text/html; charset=utf-8";
    response_.body = htmlDocument(html).toStdString();
    answered_ = true;
}

void Reply::setText(const QString& text, int status)
{
    response_.status = status;
    response_.contentType = "text/plain; charset=utf-8";
    response_.body = text.toStdString();
    answered_ = true;
}

void Reply::setJson(const QByteArray& json)
{
    response_.status = 200;
    response_.contentType = "application/json; charset=utf-8";
    response_.body = json.toStdString();
    answered_ = true;
}

void Reply::redirect(const QString& url)
{
    response_.status = 302;
    response_.body.clear();
    // setHeader() replaces an earlier Location, so the last redirect counts.
    setHeader("Location", url.toUtf8().toStdString());
    response_.kind = AnswerKind::Redirect;
    answered_ = true;
}

void Reply::seeOther(const QString& url)
{
    redirect(url);
    // Must follow redirect(), which sets status 302 and its own kind.
    response_.status = 303;
    response_.kind = AnswerKind::SeeOther;
}

void Reply::sendFile(const QString& path, bool attachment)
{
    const QString fileName = QFileInfo(path).fileName();
    QString safe = fileName;
    // A quote would end the quoted filename in the header and a backslash would escape the next
    // character, so both become "_". The path on disk is not altered.
    safe.replace(QLatin1Char('"'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    response_.status = 200;
    response_.contentType = contentTypeFor(fileName).toStdString();
    response_.filePath = path;
    response_.body.clear();
    setHeader("Content-Disposition", (QString(attachment ? "attachment" : "inline") + "; filename=\"" + safe + "\"").toUtf8().toStdString());
    response_.kind = AnswerKind::File;
    answered_ = true;
}

void Reply::setHeader(const std::string& name, const std::string& value)
{
    // Keeps one header per name, whatever its case. Set-Cookie must appear once per cookie, so
    // finish() appends those to the list directly.
    for (auto& h : response_.headers) {
        if (sameName(h.first, name)) {
            h.second = value;
            return;
        }
    }
    response_.headers.emplace_back(name, value);
}

void Reply::addCookie(const Cookie& c)
{
    // A later write of the same cookie replaces the earlier one.
    for (auto& old : cookies_) {
        // Browsers tell cookies apart by path as well, so the same name under another path is kept
        // as a second cookie.
        if (old.name == c.name && old.path == c.path) {
            old = c;
            return;
        }
    }
    cookies_.push_back(c);
}

HttpResponse Reply::finish()
{
    HttpResponse r = std::move(response_);
    for (const Cookie& c : cookies_)
        r.headers.emplace_back("Set-Cookie", formatCookie(c).toStdString());
    return r;
}

QString formatCookie(const Cookie& c)
{
    QString text = c.name + QLatin1Char('=') + encodeCookieValue(c.value);
    text += QStringLiteral("; Path=") + (c.path.isEmpty() ? QStringLiteral("/") : c.path);
    // A negative number deletes the cookie: -1 gives an Expires of yesterday and a Max-Age of
    // -86400. With 0 both are left out.
    if (c.days != 0) {
        const QDateTime expires = QDateTime::currentDateTimeUtc().addDays(c.days);
        // The C locale gives the English day and month names that HTTP dates require, whatever the
        // server's locale.
        text += QStringLiteral("; Expires=") +
                QLocale::c().toString(expires, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) + QStringLiteral(" GMT");
        // Widened before multiplying, since 30000 days are 2592000000 seconds, more than a 32-bit
        // int holds.
        text += QStringLiteral("; Max-Age=") + QString::number(qint64(c.days) * 86400);
    }
    text += QStringLiteral("; HttpOnly; SameSite=Lax");
    if (c.secure)
        text += QStringLiteral("; Secure");
    return text;
}

QString contentTypeFor(const QString& fileName)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("html"), QStringLiteral("text/html; charset=utf-8")},
        {QStringLiteral("htm"), QStringLiteral("text/html; charset=utf-8")},
        {QStringLiteral("css"), QStringLiteral("text/css; charset=utf-8")},
        {QStringLiteral("js"), QStringLiteral("text/javascript; charset=utf-8")},
        {QStringLiteral("json"), QStringLiteral("application/json")},
        {QStringLiteral("txt"), QStringLiteral("text/plain; charset=utf-8")},
        {QStringLiteral("xml"), QStringLiteral("application/xml")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("gif"), QStringLiteral("image/gif")},
        {QStringLiteral("ico"), QStringLiteral("image/x-icon")},
        {QStringLiteral("svg"), QStringLiteral("image/svg+xml")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("chm"), QStringLiteral("application/vnd.ms-htmlhelp")},
        {QStringLiteral("zip"), QStringLiteral("application/zip")},
        {QStringLiteral("exe"), QStringLiteral("application/vnd.microsoft.portable-executable")},
        {QStringLiteral("woff"), QStringLiteral("font/woff")},
        {QStringLiteral("woff2"), QStringLiteral("font/woff2")},
    };
    // suffix() is the part after the last dot, so "REPORT.PDF" is found as "pdf", while "a.tar.gz"
    // is looked up as "gz" and gets the general binary type.
    return types.value(QFileInfo(fileName).suffix().toLower(), QStringLiteral("application/octet-stream"));
}

}  // namespace vandrel::webforms
