#pragma once

#include "webforms/webforms.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stdexcept>

namespace vandrel::webforms::testing {

// The last answer, as a test reads it.
struct Answer {
    AnswerKind kind = AnswerKind::NotFound;
    int status = 0;
    QString body;           // the page, the ended-session text, ...
    QStringList changed;    // asynchronous answer: ids of changed controls
    QStringList scripts;    // asynchronous answer: scripts to run
    QString location;       // the Location header as sent
    QString redirect;       // where it sends the browser (a place on this site as its path),
                            // or the address an asynchronous answer goes to
    bool reload = false;    // asynchronous answer: another form is shown
    QString focus;
    QString filePath;       // a sent file
    QJsonObject json;       // the raw asynchronous answer
    // A full post was answered by sending the browser to its page (303),
    // which the harness loaded: where to (its path), fragment included.
    QString postedTo;
    QMap<QString, Cookie> cookies;  // cookies written by this answer, by full name
    QStringList setCookieHeaders;   // as sent
};

// Drives an application without sockets, as one browser: a cookie jar, a
// user agent, a port. Opens paths, types into controls, fires their events
// (asynchronous or full submit, as the control binds them) and lets the test
// read the current form and the last answer.
class Harness {
public:
    explicit Harness(Application& app, int port = 8080);
    ~Harness();

    void setUserAgent(const QString& ua) { userAgent_ = ua; }
    void setPort(int port) { port_ = port; }
    int port() const { return port_; }
    void setSecure(bool on) { secure_ = on; }
    // A browser that runs no script: its posts do not carry the script's
    // mark, every event is a form post, and Enter posts the form as the
    // browser does (enter()).
    void setScript(bool on) { script_ = on; }
    // Extra headers of every request (Origin, Referer), by lower-case name.
    void setHeader(const QString& name, const QString& value) { headers_.insert(name, value); }
    // The address the requests come from (127.0.0.1 unless set).
    void setRemoteAddress(const QString& address) { remoteAddress_ = address; }
    // Cookies the browser sends, by full name.
    void setCookie(const QString& fullName, const QString& value) { jar_.insert(fullName, value); }
    void removeCookie(const QString& fullName) { jar_.remove(fullName); }
    QString cookie(const QString& fullName) const { return jar_.value(fullName); }
    const QMap<QString, QString>& cookies() const { return jar_; }

    // GET a path, or an address of this site (an entry path starts a
    // session there).
    const Answer& open(const QString& path);
    template <class F>
    F& open(const QString& path)
    {
        open(path);
        return form<F>();
    }

    Session* session() const;
    Form* currentForm() const;
    template <class F>
    F& form() const
    {
        auto* f = dynamic_cast<F*>(currentForm());
        if (!f)
            throw std::logic_error("the session does not show a form of the expected class");
        return *f;
    }
    template <class T>
    T* data() const { return session() ? session()->data<T>() : nullptr; }

    // Values typed before the next event.
    void type(const Control& edit, const QString& text);
    void check(const Control& box, bool on);
    void select(const Control& combo, int index);
    void dialogInput(const Control& dialog, const QString& text);
    void dialogCheck(const Control& dialog, bool on);

    // Events, in the mode the control binds them (throws when not bound).
    const Answer& click(const Control& c);
    const Answer& clickItem(const Control& list, int index);
    const Answer& clickButton(const Control& popupOrDialog, int index);
    const Answer& tick(const Control& timer);
    const Answer& change(const Control& c);
    // Enter in a text field where the browser runs no script: the values
    // typed and the form's first submit control, which names no event.
    const Answer& enter();
    // Any event in a chosen mode, bound or not (for refusals).
    const Answer& fire(const QString& control, const QString& kind, const QString& arg, bool async);
    // A raw POST to the session's page with exactly these fields.
    const Answer& post(const PostedValues& fields);
    // The last POST's fields posted again, as a browser sends a post twice
    // (a double click, Back to a kept page and its button again).
    const Answer& repost();

    const Answer& last() const { return last_; }

    // Moves the application's clock and ends the sessions that time out.
    void advance(std::chrono::milliseconds by);

private:
    const Answer& event(const Control& c, const QString& kind, const QString& arg);
    // Posts what was typed with these fields added.
    const Answer& fire(const PostedValues& extra);
    const Answer& send(HttpRequest rq);
    HttpRequest request(const QString& method, const QString& path) const;
    QString sessionId() const;

    Application& app_;
    int port_;
    bool secure_ = false;
    bool script_ = true;
    QHash<QString, QString> headers_;
    QString remoteAddress_ = QStringLiteral("127.0.0.1");
    QString userAgent_ = QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0 Safari/537.36");
    QMap<QString, QString> jar_;
    PostedValues typed_;
    PostedValues lastPost_;
    Answer last_;
    std::int64_t clock_ = 1'000'000;
    QString pagePath_ = QStringLiteral("/");
};

}  // namespace vandrel::webforms::testing
