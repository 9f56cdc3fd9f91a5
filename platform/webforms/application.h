#pragma once

#include "webforms/hooks.h"
#include "webforms/request.h"
#include "webforms/session.h"
#include "webforms/static_files.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vandrel::webforms {

struct ApplicationConfig {
    // Session cookie: "<name>_<port>" = "<session id>_<request number>".
    QString sessionCookie = QStringLiteral("WebForms");
    // Track cookie: "<name>_<port>" = "<session id>_<track id>".
    QString trackCookie = QStringLiteral("WebFormsTrack");
    std::chrono::milliseconds sessionTimeout = std::chrono::minutes(1);
    // How often the janitor looks for timed-out sessions.
    std::chrono::milliseconds sweepInterval = std::chrono::seconds(1);
    // The start URL; with "/" it starts a session on the main form.
    QString startPath = QStringLiteral("/$/start/");
};

using FormFactory = std::function<std::unique_ptr<Form>(Session&)>;

// The web application: URL map, static folders, session registry, server
// hooks, and the dispatch of one request to an answer. The listeners feed it
// from sockets, the test harness directly. Set it up (paths, folders, hooks)
// before the first request; stop the listeners before destroying it.
class Application {
public:
    explicit Application(ApplicationConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const ApplicationConfig& config() const { return config_; }
    // Not owned; must outlive the application. Null: the defaults.
    void setHooks(ServerHooks* hooks) { hooks_ = hooks ? hooks : &defaultHooks_; }
    ServerHooks& hooks() const { return *hooks_; }

    // An entry path ("/iPhone/") starts a session on form class F. Paths
    // match without regard to case, with or without the final "/" and with
    // "index.html". Only these paths create forms.
    template <class F>
    void mapPath(const QString& path)
    {
        mapPath(path, [](Session& s) -> std::unique_ptr<Form> { return std::make_unique<F>(s); });
    }
    void mapPath(const QString& path, FormFactory factory);
    // The form of a session started at "/" or the start URL.
    template <class F>
    void setMainForm()
    {
        mainForm_ = [](Session& s) -> std::unique_ptr<Form> { return std::make_unique<F>(s); };
    }
    void mount(const QString& urlPrefix, const QString& folder, StaticOptions options = {});

    // Whether id names a live session, and under which entry URL it started.
    std::optional<QString> liveSessionEntryUrl(const QString& id) const;
    int sessionCount() const;
    // A live session by id (tests and tools; pages use Session::current()).
    std::shared_ptr<Session> findSession(const QString& id) const;
    // Ends every session that has timed out by now (the janitor calls it).
    void sweep();
    void startJanitor();
    void stopJanitor();
    // Milliseconds of a monotonic clock; tests may replace it.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }
    std::int64_t now() const { return clock_(); }

    HttpResponse handle(const HttpRequest& raw);

private:
    friend class Session;
    struct Entry {
        QString path;  // as registered
        FormFactory factory;
        QString key;  // the path as requests are matched to it
    };
    void dispatch(const Request& rq, Reply& reply);
    const Entry* matchEntry(const QString& path) const;
    QString sessionIdFrom(const Request& rq) const;
    // A live session, queued for serving (leave() when done); null when
    // there is none, ending it when it has just timed out.
    std::shared_ptr<Session> acquire(const QString& id);
    // touch: the request was served and restarts the session's time-out.
    void leave(Session& s, bool touch = true);
    void finishEnded(const std::shared_ptr<Session>& s);
    void renewSessionId(Session& s);

    // Replay: a full post of an entry path's own first form whose session
    // has ended, run on a new session there.
    enum class Purpose { Start, Show, Event, Download, Replay };
    void answerAsset(const Request& rq, Reply& reply) const;
    void startSession(const Request& rq, Reply& reply, const QString& entryUrl, const FormFactory& factory,
                      Purpose purpose = Purpose::Start);
    void startSessionOn(Session& s, const Request& rq, const FormFactory& factory, bool replay);
    void serve(const std::shared_ptr<Session>& s, const Request& rq, Reply& reply, Purpose purpose,
               const FormFactory* factory = nullptr);
    void serveEvent(Session& s, const Request& rq, Reply& reply);
    // The posted values and the event they name (or Enter implies) on the
    // form they were posted to; the answer.
    void runPosted(Session& s, Form& form, const PostedValues& fields, Reply& reply, bool async);
    // A full post: the browser is sent to the page (a GET), so that a
    // reload or Back never posts again.
    void answerPost(Session& s, Reply& reply, std::uint64_t postedTo, int focusBefore);
    // An asynchronous post that no change set answers: the browser loads
    // the page as a whole.
    void answerReload(Session& s, Reply& reply);
    void serveDownload(Session& s, const Request& rq, Reply& reply);
    // The requestStarts hook; true when it ended or redirected the session
    // and the answer is given.
    bool requestStarts(Session& s, Reply& reply, bool async);
    // Runs a handler; an escaping exception goes to the pageException hook.
    void guard(Session& s, const std::function<void()>& fn);
    void answerFull(Session& s, Reply& reply);
    // fullBefore: the whole form's snapshot when the tracked changes are
    // checked against the full comparison (debug builds), otherwise null.
    void answerAsync(Session& s, Reply& reply, std::uint64_t formId, const QString& titleBefore, int focusBefore,
                     const QHash<QString, QString>* fullBefore);
    // Ended session, redirect or file: answers them and returns true.
    bool answerActions(Session& s, Reply& reply, bool async);
    void writeSessionCookies(Session& s, Reply& reply);
    void logonRefused(Session& s, Form& f) { hooks_->logonRefused(s, f); }

    ApplicationConfig config_;
    ServerHooks defaultHooks_;
    ServerHooks* hooks_ = &defaultHooks_;
    std::vector<Entry> entries_;
    FormFactory mainForm_;
    std::vector<std::unique_ptr<StaticFolder>> folders_;
    std::function<std::int64_t()> clock_;

    mutable std::mutex registryMutex_;
    std::map<QString, std::shared_ptr<Session>> sessions_;

    std::mutex janitorMutex_;
    std::condition_variable janitorWake_;
    bool janitorStop_ = false;
    std::thread janitor_;
};

}  // namespace vandrel::webforms
