/*
 * Plays the browser against an Application in the same process, with no network between them.
 * type(), check(), select() and the dialog calls only collect values in typed_; the next event or
 * fire() sends them along with the session's hidden fields. Everything passes through send(),
 * which hands the request to the application, updates the cookie jar and unpacks the answer into
 * last_. The actions return a reference to last_, so a caller must copy an answer it wants to keep
 * beyond the next request. event() refuses what the control would not accept, while fire() posts
 * unchecked.
 */
#include "webforms/testing/harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace vandrel::webforms::testing {

namespace {

// Undoes the percent encoding, so the jar holds plain values and request() encodes them again.
// Max-Age becomes whole days: 604800 gives 7, and anything under 86400 gives 0.
Cookie parseSetCookie(const QString& header)
{
    Cookie c;
    const QStringList parts = header.split(QLatin1Char(';'));
    const QString first = parts.value(0);
    const qsizetype eq = first.indexOf(QLatin1Char('='));
    c.name = first.left(eq).trimmed();
    c.value = urlDecode(first.mid(eq + 1).trimmed().toLatin1(), false);
    for (int i = 1; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        if (p.startsWith(QLatin1String("Max-Age="), Qt::CaseInsensitive))
            c.days = static_cast<int>(p.mid(8).toLongLong() / 86400);
        else if (p.startsWith(QLatin1String("Path="), Qt::CaseInsensitive))
            c.path = p.mid(5);
        else if (p.compare(QLatin1String("Secure"), Qt::CaseInsensitive) == 0)
            c.secure = true;
    }
    return c;
}

}  // namespace

Harness::Harness(Application& app, int port) : app_(app), port_(port)
{
    // The application takes its time from clock_ from here on, so time-outs can be tested without
    // waiting. The lambda holds this harness, which must therefore live as long as the application
    // asks for the time.
    app_.setClock([this] { return clock_; });
}

Harness::~Harness() = default;

HttpRequest Harness::request(const QString& method, const QString& path) const
{
    HttpRequest rq;
    rq.method = method;
    // "/main?a=1" becomes path "/main" and query "a=1"; without a question mark the query is
    // empty.
    const qsizetype q = path.indexOf(QLatin1Char('?'));
    rq.path = q < 0 ? path : path.left(q);
    rq.query = q < 0 ? QString() : path.mid(q + 1);
    rq.port = port_;
    rq.secure = secure_;
    rq.remoteAddress = remoteAddress_;
    rq.headers.insert(QStringLiteral("host"), QStringLiteral("localhost:%1").arg(port_));
    rq.headers.insert(QStringLiteral("user-agent"), userAgent_);
    for (auto it = headers_.begin(); it != headers_.end(); ++it)
        rq.headers.insert(it.key(), it.value());
    QStringList cookies;
    // The listed characters stay readable. A semicolon is not among them, as it would end the
    // cookie early: "a;b" is sent as "a%3Bb".
    for (auto it = jar_.begin(); it != jar_.end(); ++it)
        cookies << it.key() + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(it.value(), "!#$&'()*+-./:<=>?@[]^_`{|}~"));
    if (!cookies.isEmpty())
        rq.headers.insert(QStringLiteral("cookie"), cookies.join(QStringLiteral("; ")));
    return rq;
}

const Answer& Harness::send(HttpRequest rq)
{
    const HttpResponse r = app_.handle(rq);
    // A fresh Answer, so that no script, redirect or cookie of the previous one lingers.
    last_ = Answer();
    last_.kind = r.kind;
    last_.status = r.status;
    last_.body = QString::fromStdString(r.body);
    last_.filePath = r.filePath;
    last_.location = QString::fromStdString(r.header("Location"));
    last_.redirect = last_.location;
    // A place on this site reads as its path, as the pages write it.
    const QString origin = (secure_ ? QStringLiteral("https://") : QStringLiteral("http://")) + rq.headers.value(QStringLiteral("host"));
    if (last_.redirect.startsWith(origin + QLatin1Char('/')))
        last_.redirect.remove(0, origin.size());
    for (const std::string& h : r.headerValues("Set-Cookie")) {
        const Cookie c = parseSetCookie(QString::fromStdString(h));
        last_.setCookieHeaders << QString::fromStdString(h);
        last_.cookies.insert(c.name, c);
        // Zero days does not prove a removal, since Max-Age=3600 also rounds down to 0; hence the
        // look at the header text itself.
        if (h.find("Max-Age=0;") != std::string::npos || c.days < 0)
            jar_.remove(c.name);
        else
            jar_.insert(c.name, c.value);
    }
    // A prefix test, so a charset after the type does no harm. A body that is not a JSON object
    // yields an empty one, and the fields below keep their empty values.
    if (r.contentType.rfind("application/json", 0) == 0) {
        last_.json = QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
        for (const QJsonValue& u : last_.json.value(QStringLiteral("u")).toArray())
            last_.changed << u.toObject().value(QStringLiteral("id")).toString();
        for (const QJsonValue& s : last_.json.value(QStringLiteral("s")).toArray())
            last_.scripts << s.toString();
        last_.reload = last_.json.value(QStringLiteral("reload")).toBool();
        last_.focus = last_.json.value(QStringLiteral("f")).toString();
        // An asynchronous answer redirects within its JSON, not by a Location header; tests find
        // either kind in redirect.
        if (last_.json.contains(QStringLiteral("go")))
            last_.redirect = last_.json.value(QStringLiteral("go")).toString();
        if (last_.json.contains(QStringLiteral("end")))
            last_.body = last_.json.value(QStringLiteral("end")).toString();
    }
    return last_;
}

const Answer& Harness::open(const QString& path)
{
    // An address of this site (a redirect's) is opened as its path.
    const QString local = path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))
                              ? QUrl(path).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment)
                              : path.section(QLatin1Char('#'), 0, 0);
    pagePath_ = local;
    return send(request(QStringLiteral("GET"), local));
}

const Answer& Harness::enter()
{
    // The form's first submit control, an image button: its point.
    PostedValues fields;
    // An image button submits the clicked point as name.x and name.y. No __ev field is set, so
    // this post names no control or event.
    fields.set(QStringLiteral("__enter.x"), QStringLiteral("0"));
    fields.set(QStringLiteral("__enter.y"), QStringLiteral("0"));
    return fire(fields);
}

// The cookie's name ends in the port, and the id is the part of its value before the first
// underscore: "abc_def" gives "abc". Empty when the jar has no such cookie.
QString Harness::sessionId() const
{
    return jar_.value(app_.config().sessionCookie + QLatin1Char('_') + QString::number(port_)).section(QLatin1Char('_'), 0, 0);
}

// The pointer does not own the session. Fetch it anew after a request or advance(), since either
// may end the session.
Session* Harness::session() const
{
    return app_.findSession(sessionId()).get();
}

Form* Harness::currentForm() const
{
    Session* s = session();
    return s ? s->currentForm() : nullptr;
}

void Harness::type(const Control& edit, const QString& text)
{
    typed_.set(edit.name(), text);
}

void Harness::check(const Control& box, bool on)
{
    // Browsers leave unchecked boxes out of a post. The ".cb" field goes along in both cases and
    // shows that the box was on the page.
    typed_.set(box.name() + QStringLiteral(".cb"), QStringLiteral("1"));
    if (on)
        typed_.set(box.name(), QStringLiteral("1"));
}

void Harness::select(const Control& combo, int index)
{
    typed_.set(combo.name(), QString::number(index));
}

void Harness::dialogInput(const Control& dialog, const QString& text)
{
    typed_.set(dialog.name() + QStringLiteral(".input"), text);
}

void Harness::dialogCheck(const Control& dialog, bool on)
{
    // Same scheme as check(), but the dialog's box posts its state under ".check", not under the
    // bare control name.
    typed_.set(dialog.name() + QStringLiteral(".cb"), QStringLiteral("1"));
    if (on)
        typed_.set(dialog.name() + QStringLiteral(".check"), QStringLiteral("1"));
}

const Answer& Harness::event(const Control& c, const QString& kind, const QString& arg)
{
    // Asking for the event only checks it; nothing runs.
    const auto pending = const_cast<Control&>(c).event(kind, arg);
    // Failing here makes a test stop at a hidden, unbound or out-of-range target instead of
    // posting an event that does nothing.
    if (!pending)
        throw std::logic_error(("no such event: " + c.name() + QLatin1Char(':') + kind).toStdString());
    // A browser without script sends every event as a form post.
    return fire(c.name(), kind, arg, script_ && pending->mode == EventMode::Async);
}

const Answer& Harness::click(const Control& c)
{
    return event(c, QStringLiteral("click"), QString());
}

const Answer& Harness::clickItem(const Control& list, int index)
{
    // The index travels as decimal text. One that the control refuses, such as the item count of a
    // PhoneMenuBar, ends in the logic_error thrown by event().
    return event(list, QStringLiteral("item"), QString::number(index));
}

const Answer& Harness::clickButton(const Control& popupOrDialog, int index)
{
    return event(popupOrDialog, QStringLiteral("button"), QString::number(index));
}

const Answer& Harness::tick(const Control& timer)
{
    // Fires the timer's event at once; the clock does not move.
    return event(timer, QStringLiteral("timer"), QString());
}

const Answer& Harness::change(const Control& c)
{
    return event(c, QStringLiteral("change"), QString());
}

const Answer& Harness::fire(const QString& control, const QString& kind, const QString& arg, bool async)
{
    PostedValues fields;
    // Gives "menu:item:2", or "ok:click" when there is no argument.
    fields.set(QStringLiteral("__ev"), control + QLatin1Char(':') + kind + (arg.isEmpty() ? QString() : QLatin1Char(':') + arg));
    if (async)
        fields.set(QStringLiteral("__async"), QStringLiteral("1"));
    return fire(fields);
}

const Answer& Harness::fire(const PostedValues& extra)
{
    PostedValues fields = typed_;
    // Cleared before sending, so typed values go with one post only, as the next page starts
    // afresh.
    typed_ = PostedValues();
    for (auto it = extra.all().begin(); it != extra.all().end(); ++it)
        fields.set(it.key(), it.value());
    if (script_)
        fields.set(QStringLiteral("__js"), QStringLiteral("1"));
    // Taken from the live session, not read from the page's HTML, so the post looks as if it came
    // from the newest rendering. Without a session these fields are left out.
    if (Session* s = session()) {
        fields.set(QStringLiteral("__track"), s->trackId());
        fields.set(QStringLiteral("__seq"), QString::number(s->renderSequence()));
        if (Form* f = s->currentForm()) {
            fields.set(QStringLiteral("__form"), f->className());
            fields.set(QStringLiteral("__fid"), QString::number(f->id()));
        }
    }
    return post(fields);
}

const Answer& Harness::repost()
{
    // Sends the old fields again, old __seq included, as a double click or a reload would. The
    // copy keeps post() from assigning lastPost_ to itself.
    return post(PostedValues(lastPost_));
}

const Answer& Harness::post(const PostedValues& fields)
{
    lastPost_ = fields;
    Session* s = session();
    // Looked up before sending, because the request may end the session.
    HttpRequest rq = request(QStringLiteral("POST"), s ? s->entryUrl() : pagePath_);
    QByteArray body;
    for (auto it = fields.all().begin(); it != fields.all().end(); ++it) {
        if (!body.isEmpty())
            body += '&';
        body += urlEncode(it.key()) + '=' + urlEncode(it.value());
    }
    rq.body = body;
    rq.headers.insert(QStringLiteral("content-type"), QStringLiteral("application/x-www-form-urlencoded"));
    send(rq);
    if (last_.kind != AnswerKind::SeeOther)
        return last_;
    // As a browser does: the page it is sent to, loaded with a GET. The
    // answer is that page, with the cookies both wrote.
    const Answer posted = last_;
    // One step only: if that page redirects in turn, its answer is returned as it is.
    open(posted.redirect);
    last_.postedTo = posted.redirect;
    // Where both answers wrote the same cookie, the page's value stays, being the later one. The
    // raw headers below keep both, in order of arrival.
    for (auto it = posted.cookies.begin(); it != posted.cookies.end(); ++it)
        if (!last_.cookies.contains(it.key()))
            last_.cookies.insert(it.key(), it.value());
    last_.setCookieHeaders = posted.setCookieHeaders + last_.setCookieHeaders;
    return last_;
}

void Harness::advance(std::chrono::milliseconds by)
{
    // The clock moves first, so that sweep() already judges the sessions by the new time.
    clock_ += by.count();
    app_.sweep();
}

}  // namespace vandrel::webforms::testing
