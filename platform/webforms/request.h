#pragma once

#include "webforms/control.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace vandrel::webforms {

// A request as the listeners hand it over (and the test harness builds it):
// no socket types, nothing of the HTTP library.
struct HttpRequest {
    QString method = QStringLiteral("GET");
    QString path = QStringLiteral("/");  // decoded, without the query
    QString query;                        // raw, after "?"
    QHash<QString, QString> headers;      // names in lower case
    QByteArray body;
    int port = 0;         // the listening port the request arrived on
    bool secure = false;  // arrived on the HTTPS listener
    QString remoteAddress;
};

// What kind of answer the layer gave; read by the test harness, never sent.
enum class AnswerKind {
    Page,        // a whole form
    Changes,     // the change set of an asynchronous event
    Ended,       // the session was ended with a fixed HTML text
    Redirect,
    SeeOther,    // a full post answered by a redirect to the session's page
    File,
    Refused,     // a POST with a wrong track id, or blocked plain HTTP
    TimedOut,    // the session-timed-out hook answered
    Unhandled,   // the unhandled-request hook answered
    Hook,        // the before-dispatch hook answered
    Static,      // a static file or a not-modified answer
    NotFound,
};

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    QString filePath;  // sent from disk instead of body when set
    AnswerKind kind = AnswerKind::Page;

    std::string header(const std::string& name) const;  // first, any case
    std::vector<std::string> headerValues(const std::string& name) const;
};

// The parsed request that hooks and pages read.
class Request {
public:
    explicit Request(HttpRequest raw);

    const HttpRequest& raw() const { return raw_; }
    const QString& method() const { return raw_.method; }
    const QString& path() const { return raw_.path; }
    QString header(const QString& name) const { return raw_.headers.value(name.toLower()); }
    QString userAgent() const { return header(QStringLiteral("user-agent")); }
    QString referrer() const { return header(QStringLiteral("referer")); }
    int port() const { return raw_.port; }
    bool isSecure() const { return raw_.secure; }
    // The host the browser used, without port; a Host header that is not a
    // plain host name gives "localhost".
    QString host() const;
    // "https://" or "http://", the host, ":" and the port.
    QString applicationUrl() const;
    // "https://" or "http://" and the Host header as the browser sent it,
    // when that is a host name, an IPv4 or a bracketed IPv6 address with
    // an optional port; empty otherwise. A URL built on it names only the
    // host the browser itself asked for: nothing else (a path, "@", a line
    // break) gets in, and a Host a client forged leads only that client
    // astray.
    QString origin() const;

    // A cookie by its full name (with the port suffix); empty when absent.
    QString cookie(const QString& fullName) const { return cookies_.value(fullName); }
    bool hasCookie(const QString& fullName) const { return cookies_.contains(fullName); }
    const QHash<QString, QString>& cookies() const { return cookies_; }
    // Form fields of a POST body, then query parameters.
    const PostedValues& fields() const { return fields_; }
    QString queryValue(const QString& name) const { return query_.value(name); }

private:
    HttpRequest raw_;
    QHash<QString, QString> cookies_;
    PostedValues fields_;
    QHash<QString, QString> query_;
};

struct Cookie {
    QString name;   // the full name, port suffix included
    QString value;
    int days = 0;   // 0: until the browser closes
    QString path = QStringLiteral("/");
    bool secure = false;
};

// What the answer to a request will be. Cookies are kept whatever the
// answer (a page, a redirect, an ended session).
class Reply {
public:
    void setHtml(const QString& html, int status = 200);
    void setText(const QString& text, int status);
    void setJson(const QByteArray& json);
    void redirect(const QString& url);
    // 303: the browser loads url with a GET.
    void seeOther(const QString& url);
    void sendFile(const QString& path, bool attachment);
    void setHeader(const std::string& name, const std::string& value);
    void addCookie(const Cookie& c);

    bool isAnswered() const { return answered_; }
    const std::vector<Cookie>& cookies() const { return cookies_; }
    HttpResponse& response() { return response_; }
    // The response with its Set-Cookie headers, moved out: the reply is
    // done with.
    HttpResponse finish();

private:
    HttpResponse response_;
    std::vector<Cookie> cookies_;
    bool answered_ = false;
};

QString urlDecode(const QByteArray& text, bool plusIsSpace);
QByteArray urlEncode(const QString& text);
// "a=1&b=2" into name/value pairs, decoded as UTF-8.
std::vector<std::pair<QString, QString>> parseUrlEncoded(const QByteArray& text);
QString formatCookie(const Cookie& c);
QString contentTypeFor(const QString& fileName);

}  // namespace vandrel::webforms
