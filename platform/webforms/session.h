#pragma once

#include "webforms/browser.h"
#include "webforms/request.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vandrel::webforms {

class Application;
class Form;

// The server's per-session object (its TIWUserSession) derives from this;
// the new-session hook creates it.
class SessionData {
public:
    virtual ~SessionData() = default;
};

// One browser session: an id and a track id from a CSPRNG, a time-out, the
// one form it shows, the server's session data, and - while one of its
// requests is served - that request and the answer being built. Requests of
// one session run one at a time.
class Session {
public:
    Session(Application& app, QString id, QString trackId, QString entryUrl, QString referrerUrl);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The session of the request served on this thread; null when none.
    static Session* current();
    // Makes a session the current one of this thread for a scope.
    class Scope {
    public:
        explicit Scope(Session* s);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Session* previous_;
    };

    Application& application() const { return app_; }
    const QString& id() const { return id_; }
    const QString& trackId() const { return trackId_; }
    // Gives the session a new id and track id and forgets the old ones, so
    // that an id somebody else knew (one planted in the browser before a
    // logon) leads nowhere afterwards. Only while a request of this session
    // is served; the answer carries the new cookies.
    void renewId();
    // The URL-map path under which the session was started.
    const QString& entryUrl() const { return entryUrl_; }
    // The page the browser came from when the session started.
    const QString& referrerUrl() const { return referrerUrl_; }
    BrowserInfo& browser() { return browser_; }
    // The browser runs the pages' script, as its last post told (the script
    // marks the posts it sends); assumed until a post says otherwise.
    bool scriptRuns() const { return scriptRuns_; }
    // The number of the rendering of the page the browser should hold: every
    // whole page and every asynchronous answer carries it, and a post that
    // returns another one was sent from a page since answered (twice, or
    // from Back) and runs nothing.
    std::uint64_t renderSequence() const { return renderSequence_; }

    template <class T>
    T* data() const { return dynamic_cast<T*>(data_.get()); }
    SessionData* data() const { return data_.get(); }
    void setData(std::unique_ptr<SessionData> d) { data_ = std::move(d); }

    std::chrono::milliseconds timeout() const { return std::chrono::milliseconds(timeoutMs_.load()); }
    void setTimeout(std::chrono::milliseconds t) { timeoutMs_ = t.count() > 0 ? t.count() : 1; }
    void setTimeoutMinutes(int minutes) { setTimeout(std::chrono::minutes(minutes)); }

    // The form the session shows; null before the first one.
    Form* currentForm() const { return form_.get(); }
    // Releases the current form (freed when the request ends) and shows a
    // new form of class F, running its create handler.
    template <class F, class... A>
    F& show(A&&... args)
    {
        auto f = std::make_unique<F>(*this, std::forward<A>(args)...);
        F& ref = *f;
        install(std::move(f));
        return ref;
    }

    // Requests of this session being served or waiting for their turn.
    int pendingRequests() const;

    // --- The request being served (only while one is) ---
    bool isServing() const { return request_ != nullptr; }
    const Request& request() const;
    int port() const { return request().port(); }
    bool isSecure() const { return request().isSecure(); }
    QString applicationUrl() const { return request().applicationUrl(); }
    // A cookie by its full name, port suffix included; empty when absent.
    QString cookie(const QString& fullName) const { return request().cookie(fullName); }
    // Writes a cookie named name + "_" + the request's port.
    void setCookie(const QString& name, const QString& value, int days, const QString& path = QStringLiteral("/"));
    // A script for the browser to run when the asynchronous answer arrives.
    void addScript(const QString& js);
    // Makes the browser open url ("tel:", "sms:", "mailto:", ...).
    void addLocation(const QString& url);
    const QStringList& scripts() const { return scripts_; }
    const QStringList& locations() const { return locations_; }
    void redirect(const QString& url);
    // Ends the session; the browser gets html.
    void terminate(const QString& html);
    // Ends the session and sends the browser to url.
    void terminateAndRedirect(const QString& url);
    void sendFile(const QString& path, bool attachment = false);
    bool isTerminated() const { return terminated_; }

private:
    friend class Application;
    friend class SessionRegistry;
    void install(std::unique_ptr<Form> form);
    // showsPage: the request shows the current form again, and takes the
    // scripts and links that the post before it left for its page.
    void beginRequest(const Request& rq, Reply& reply, bool showsPage);
    // A full post answered by sending the browser to the page: its scripts
    // and links wait for that page.
    void keepForPage();
    // An event runs: what an earlier post left for the page is past.
    void forgetKept();
    void endRequest();
    void releaseEverything();

    Application& app_;
    QString id_;       // changed only by renewId, under the registry lock
    QString trackId_;
    const QString entryUrl_;
    const QString referrerUrl_;
    BrowserInfo browser_;
    std::unique_ptr<SessionData> data_;
    std::unique_ptr<Form> form_;
    std::vector<std::unique_ptr<Form>> released_;
    std::uint64_t nextFormId_ = 1;
    std::uint64_t requestCount_ = 0;
    std::uint64_t renderSequence_ = 1;

    std::mutex serve_;                    // one request at a time
    std::atomic<std::int64_t> timeoutMs_;
    std::atomic<std::int64_t> lastAccessMs_{0};
    int waiting_ = 0;                     // requests holding or awaiting serve_ (registry lock)
    bool ended_ = false;                  // out of the registry (registry lock)

    // Set while a request is served.
    const Request* request_ = nullptr;
    Reply* reply_ = nullptr;
    QStringList scripts_;
    QStringList locations_;
    QStringList keptScripts_;
    QStringList keptLocations_;
    bool scriptRuns_ = true;
    QString redirectUrl_;
    QString endHtml_;
    QString filePath_;
    bool fileAttachment_ = false;
    bool terminated_ = false;
    bool renewed_ = false;               // renewId during this request
    QHash<QString, QString> downloads_;  // one-time token -> file

    friend class Form;
    std::uint64_t takeFormId() { return nextFormId_++; }
};

}  // namespace vandrel::webforms
