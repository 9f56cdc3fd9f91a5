#include "webforms/application.h"

#include "webforms/assets.h"
#include "webforms/form.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace vandrel::webforms {

namespace {

const QString kAssetPrefix = QStringLiteral("/$/wf/");
const QString kFilePrefix = QStringLiteral("/$/file/");

std::int64_t steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// "/iPhone", "/iphone/" and "/iPhone/index.html" are one entry path.
QString entryKey(const QString& path)
{
    QString p = path.toLower();
    if (p.endsWith(QLatin1String("/index.html")))
        p.chop(QStringLiteral("index.html").size());
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QByteArray json(const QJsonObject& o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// The page that sent a post is one of ours, as far as the browser tells:
// its Origin (or else Referer) names the host the post was sent to. Text
// browsers send neither.
bool fromThisSite(const Request& rq)
{
    QString from = rq.header(QStringLiteral("origin"));
    if (from.isEmpty())
        from = rq.referrer();
    if (from.isEmpty())
        return true;
    const QUrl url(from);
    const QUrl host(QStringLiteral("//") + rq.header(QStringLiteral("host")));
    const int standard = rq.isSecure() ? 443 : 80;
    return url.isValid() && url.scheme() == (rq.isSecure() ? QLatin1String("https") : QLatin1String("http")) &&
           !url.host().isEmpty() && url.host().compare(host.host(), Qt::CaseInsensitive) == 0 &&
           url.port(standard) == host.port(standard);
}

// A full post that outlived its session: it is run again on a new one
// when it comes from this site (a session's track id no longer checks it).
bool replays(const Request& rq)
{
    return rq.fields().value(QStringLiteral("__async")) != QLatin1String("1") &&
           !rq.fields().value(QStringLiteral("__form")).isEmpty() && fromThisSite(rq);
}

}  // namespace

// --- Default hooks -------------------------------------------------------

void ServerHooks::pageException(Session& session, const QString&)
{
    session.terminate(QStringLiteral("<p>An error ended this session.</p>"));
}

void ServerHooks::sessionTimedOut(const Request&, Reply& reply)
{
    reply.setHtml(QStringLiteral("<p>This session has ended. <a href=\"/\">Start again</a></p>"));
}

void ServerHooks::unhandledRequest(const Request&, Reply& reply)
{
    reply.setText(QStringLiteral("Not found"), 404);
}

bool ServerHooks::backButton(Session&, const QString&, const QString&)
{
    return false;
}

void ServerHooks::logonRefused(Session& session, Form&)
{
    session.terminate(QString());
}

// --- Application ---------------------------------------------------------

int Session::pendingRequests() const
{
    std::lock_guard lock(app_.registryMutex_);
    return waiting_;
}

Application::Application(ApplicationConfig config) : config_(std::move(config)), clock_(steadyMs) {}

Application::~Application()
{
    stopJanitor();
    std::map<QString, std::shared_ptr<Session>> left;
    {
        std::lock_guard lock(registryMutex_);
        left.swap(sessions_);
    }
    for (auto& [id, s] : left) {
        std::lock_guard serving(s->serve_);
        s->ended_ = true;
        s->releaseEverything();
    }
}

void Application::mapPath(const QString& path, FormFactory factory)
{
    entries_.push_back(Entry{path, std::move(factory), entryKey(path)});
}

void Application::mount(const QString& urlPrefix, const QString& folder, StaticOptions options)
{
    folders_.push_back(std::make_unique<StaticFolder>(urlPrefix, folder, options));
}

const Application::Entry* Application::matchEntry(const QString& path) const
{
    const QString key = entryKey(path);
    for (const Entry& e : entries_)
        if (e.key == key)
            return &e;
    return nullptr;
}

QString Application::sessionIdFrom(const Request& rq) const
{
    const QString value = rq.cookie(config_.sessionCookie + QLatin1Char('_') + QString::number(rq.port()));
    return value.section(QLatin1Char('_'), 0, 0).trimmed();
}

std::optional<QString> Application::liveSessionEntryUrl(const QString& id) const
{
    std::lock_guard lock(registryMutex_);
    const auto it = sessions_.find(id);
    if (it == sessions_.end())
        return std::nullopt;
    const Session& s = *it->second;
    if (now() - s.lastAccessMs_ > s.timeoutMs_ && s.waiting_ == 0)
        return std::nullopt;
    return s.entryUrl();
}

std::shared_ptr<Session> Application::findSession(const QString& id) const
{
    std::lock_guard lock(registryMutex_);
    const auto it = sessions_.find(id);
    return it == sessions_.end() ? nullptr : it->second;
}

int Application::sessionCount() const
{
    std::lock_guard lock(registryMutex_);
    return static_cast<int>(sessions_.size());
}

std::shared_ptr<Session> Application::acquire(const QString& id)
{
    if (id.isEmpty())
        return {};
    std::shared_ptr<Session> s;
    {
        std::lock_guard lock(registryMutex_);
        const auto it = sessions_.find(id);
        if (it == sessions_.end())
            return {};
        s = it->second;
        if (s->waiting_ == 0 && now() - s->lastAccessMs_ > s->timeoutMs_) {
            // Timed out, and the janitor has not come by yet.
            sessions_.erase(it);
            s->ended_ = true;
        } else {
            ++s->waiting_;
            return s;
        }
    }
    finishEnded(s);
    return {};
}

void Application::leave(Session& s, bool touch)
{
    std::lock_guard lock(registryMutex_);
    --s.waiting_;
    if (touch)
        s.lastAccessMs_ = now();
}

void Application::renewSessionId(Session& s)
{
    std::lock_guard lock(registryMutex_);
    const auto it = sessions_.find(s.id_);
    if (it == sessions_.end())
        return;  // ended meanwhile: its ids lead nowhere already
    std::shared_ptr<Session> keep = it->second;
    sessions_.erase(it);
    s.id_ = randomToken();
    s.trackId_ = randomToken();
    sessions_[s.id_] = std::move(keep);
}

void Application::finishEnded(const std::shared_ptr<Session>& s)
{
    std::lock_guard serving(s->serve_);
    Session::Scope scope(s.get());
    try {
        hooks_->sessionEnded(*s);
    } catch (...) {
        // An end-of-session handler drops its own failures.
    }
    s->releaseEverything();
}

void Application::sweep()
{
    std::vector<std::shared_ptr<Session>> expired;
    {
        std::lock_guard lock(registryMutex_);
        const std::int64_t t = now();
        for (auto it = sessions_.begin(); it != sessions_.end();) {
            Session& s = *it->second;
            if (s.waiting_ == 0 && t - s.lastAccessMs_ > s.timeoutMs_) {
                s.ended_ = true;
                expired.push_back(it->second);
                it = sessions_.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (const auto& s : expired)
        finishEnded(s);
}

void Application::startJanitor()
{
    if (janitor_.joinable())
        return;
    janitorStop_ = false;
    janitor_ = std::thread([this] {
        std::unique_lock lock(janitorMutex_);
        while (!janitorStop_) {
            janitorWake_.wait_for(lock, config_.sweepInterval);
            if (janitorStop_)
                break;
            lock.unlock();
            sweep();
            lock.lock();
        }
    });
}

void Application::stopJanitor()
{
    {
        std::lock_guard lock(janitorMutex_);
        janitorStop_ = true;
    }
    janitorWake_.notify_all();
    if (janitor_.joinable())
        janitor_.join();
}

HttpResponse Application::handle(const HttpRequest& raw)
{
    const Request rq(raw);
    Reply reply;
    dispatch(rq, reply);
    // Text browsers want a redirect's Location absolute; a path of this
    // site (not "//host", nor "/\host", which browsers read as one) gets
    // the scheme and host the browser asked.
    const std::string location = reply.response().header("Location");
    if (!location.empty() && location[0] == '/' && (location.size() < 2 || (location[1] != '/' && location[1] != '\\'))) {
        if (const QString origin = rq.origin(); !origin.isEmpty())
            reply.setHeader("Location", origin.toStdString() + location);
    }
    return reply.finish();
}

void Application::dispatch(const Request& rq, Reply& reply)
{
    const QString& path = rq.path();
    if (path.startsWith(kAssetPrefix)) {
        answerAsset(rq, reply);
        return;
    }
    try {
        if (hooks_->beforeDispatch(rq, reply)) {
            reply.response().kind = reply.response().kind == AnswerKind::Redirect ? AnswerKind::Redirect : AnswerKind::Hook;
            return;
        }
    } catch (...) {
        // A failure inside the routing is dropped; the request goes on.
        reply = Reply();
    }
    for (const auto& folder : folders_)
        if (folder->serve(rq, reply))
            return;

    const QString sid = sessionIdFrom(rq);
    const bool isPost = rq.method() == QLatin1String("POST");
    if (path.startsWith(kFilePrefix) && !isPost) {
        if (auto s = acquire(sid))
            serve(s, rq, reply, Purpose::Download);
        else
            reply.setText(QStringLiteral("Not found"), 404);
        return;
    }

    const Entry* entry = matchEntry(path);
    const bool isStart = path == QLatin1String("/") || entryKey(path) == entryKey(config_.startPath);
    if (!entry && !isStart) {
        hooks_->unhandledRequest(rq, reply);
        reply.response().kind = AnswerKind::Unhandled;
        return;
    }
    std::shared_ptr<Session> s = acquire(sid);
    if (isPost) {
        if (s) {
            serve(s, rq, reply, Purpose::Event);
        } else if (entry && replays(rq)) {
            startSession(rq, reply, entry->path, entry->factory, Purpose::Replay);
        } else {
            hooks_->sessionTimedOut(rq, reply);
            reply.response().kind = AnswerKind::TimedOut;
        }
        return;
    }
    if (s && (isStart || entryKey(s->entryUrl()) == entryKey(path))) {
        serve(s, rq, reply, Purpose::Show);
        return;
    }
    if (s)
        leave(*s, false);
    if (entry) {
        startSession(rq, reply, entry->path, entry->factory);
    } else if (mainForm_) {
        startSession(rq, reply, path, mainForm_);
    } else {
        hooks_->unhandledRequest(rq, reply);
        reply.response().kind = AnswerKind::Unhandled;
    }
}

void Application::answerAsset(const Request& rq, Reply& reply) const
{
    const QByteArray content = assetContent(rq.path().mid(kAssetPrefix.size()));
    reply.response().kind = AnswerKind::Static;
    if (content.isEmpty()) {
        reply.setText(QStringLiteral("Not found"), 404);
        return;
    }
    reply.setText(QString(), 200);
    reply.response().body = content.toStdString();
    reply.response().contentType = contentTypeFor(rq.path()).toStdString();
    // Versioned URLs never change content.
    reply.setHeader("Cache-Control", rq.queryValue(QStringLiteral("v")).isEmpty() ? "public, max-age=3600"
                                                                                     : "public, max-age=31536000, immutable");
}

void Application::startSession(const Request& rq, Reply& reply, const QString& entryUrl, const FormFactory& factory,
                               Purpose purpose)
{
    auto s = std::make_shared<Session>(*this, randomToken(), randomToken(), entryUrl, rq.referrer());
    {
        std::lock_guard lock(registryMutex_);
        s->lastAccessMs_ = now();
        s->waiting_ = 1;
        sessions_[s->id()] = s;
    }
    serve(s, rq, reply, purpose, &factory);
}

void Application::startSessionOn(Session& s, const Request& rq, const FormFactory& factory, bool replay)
{
    guard(s, [&] {
        hooks_->newSession(s);
        s.browser_ = BrowserInfo::detect(rq.userAgent());
        hooks_->browserCheck(s, s.browser_);
    });
    if (s.terminated_)
        return;
    std::unique_ptr<Form> form;
    guard(s, [&] { form = factory(s); });
    // Only the entry's own first form is posted to again (a logon page
    // left open); whatever else was posted belongs to the session gone.
    if (replay && form && form->className() != rq.fields().value(QStringLiteral("__form")))
        form.reset();
    if (!form) {
        if (!s.terminated_)
            s.terminate(QString());
        return;
    }
    guard(s, [&] { s.install(std::move(form)); });
}

void Application::serve(const std::shared_ptr<Session>& s, const Request& rq, Reply& reply, Purpose purpose,
                        const FormFactory* factory)
{
    std::unique_lock serving(s->serve_);
    if (s->ended_) {
        // Ended by the request this one waited for.
        serving.unlock();
        leave(*s);
        hooks_->sessionTimedOut(rq, reply);
        reply.response().kind = AnswerKind::TimedOut;
        return;
    }
    Session::Scope scope(s.get());
    s->beginRequest(rq, reply, purpose == Purpose::Show);
    switch (purpose) {
    case Purpose::Start:
        startSessionOn(*s, rq, *factory, false);
        answerFull(*s, reply);
        break;
    case Purpose::Replay:
        startSessionOn(*s, rq, *factory, true);
        if (s->currentForm() && !s->terminated_) {
            s->scriptRuns_ = rq.fields().value(QStringLiteral("__js")) == QLatin1String("1");
            runPosted(*s, *s->currentForm(), rq.fields(), reply, false);
        } else {
            hooks_->sessionTimedOut(rq, reply);
            reply.response().kind = AnswerKind::TimedOut;
        }
        break;
    case Purpose::Show:
        if (!requestStarts(*s, reply, false))
            answerFull(*s, reply);
        break;
    case Purpose::Event:
        serveEvent(*s, rq, reply);
        break;
    case Purpose::Download:
        if (!requestStarts(*s, reply, false))
            serveDownload(*s, rq, reply);
        break;
    }
    const bool ending = s->terminated_;
    if (ending) {
        std::lock_guard lock(registryMutex_);
        sessions_.erase(s->id());
        s->ended_ = true;
    }
    if (ending) {
        try {
            hooks_->sessionEnded(*s);
        } catch (...) {
            // Dropped, as every end-of-session failure.
        }
    }
    s->endRequest();
    if (ending)
        s->releaseEverything();
    serving.unlock();
    leave(*s);
}

bool Application::requestStarts(Session& s, Reply& reply, bool async)
{
    guard(s, [&] { hooks_->requestStarts(s); });
    return (s.terminated_ || !s.redirectUrl_.isEmpty()) && answerActions(s, reply, async);
}

void Application::guard(Session& s, const std::function<void()>& fn)
{
    try {
        fn();
        return;
    } catch (const std::exception& e) {
        try {
            hooks_->pageException(s, QString::fromUtf8(e.what()));
            return;
        } catch (...) {
        }
    } catch (...) {
        try {
            hooks_->pageException(s, QStringLiteral("unknown exception"));
            return;
        } catch (...) {
        }
    }
    if (!s.terminated_)
        s.terminate(QStringLiteral("<p>An error ended this session.</p>"));
}

void Application::serveEvent(Session& s, const Request& rq, Reply& reply)
{
    const PostedValues& fields = rq.fields();
    const bool async = fields.value(QStringLiteral("__async")) == QLatin1String("1");
    if (fields.value(QStringLiteral("__track")) != s.trackId()) {
        // Not from a page of this session: a cross-site submit or a forgery.
        reply.setText(QStringLiteral("Refused"), 403);
        reply.response().kind = AnswerKind::Refused;
        return;
    }
    s.scriptRuns_ = async || fields.value(QStringLiteral("__js")) == QLatin1String("1");
    if (requestStarts(s, reply, async))
        return;
    Form* form = s.currentForm();
    if (!form || fields.value(QStringLiteral("__fid")) != QString::number(form->id())) {
        bool handled = false;
        const int focusBefore = form ? form->focusSerial() : 0;
        guard(s, [&] {
            handled = hooks_->backButton(s, fields.value(QStringLiteral("__form")), form ? form->className() : QString());
        });
        if (answerActions(s, reply, async))
            return;
        if (async && !handled) {
            answerReload(s, reply);
            return;
        }
        answerPost(s, reply, form ? form->id() : 0, focusBefore);
        return;
    }
    if (fields.value(QStringLiteral("__seq")) != QString::number(s.renderSequence_)) {
        // Sent from a rendering the session has answered since (a double
        // click, a post sent again, Back to a kept page): what it asks was
        // asked of another page, so nothing runs and the browser gets the
        // page as it is now.
        if (async) {
            answerReload(s, reply);
        } else {
            writeSessionCookies(s, reply);
            reply.seeOther(s.entryUrl());
        }
        return;
    }
    // A post that gives a hidden control another value than it holds was
    // not made on this page as it stands (a browser sends a hidden box back
    // as it got it): an event would act on values the post did not send, so
    // none runs and nothing is taken. The browser gets the page as it is.
    // (A box shown disabled or read-only shows what an event acts on: a
    // value forged for it is only not taken.)
    const auto& controls = form->controls();
    if (std::any_of(controls.begin(), controls.end(),
                    [&](const Control* c) { return !c->isShowing() && c->postedDiffers(fields); })) {
        if (async)
            answerReload(s, reply);
        else
            answerPost(s, reply, form->id(), form->focusSerial());
        return;
    }
    runPosted(s, *form, fields, reply, async);
}

void Application::runPosted(Session& s, Form& form, const PostedValues& fields, Reply& reply, bool async)
{
    s.forgetKept();
    const QString named = postedEventName(fields);
    // Enter without script names no event: the boxes the post changes tell
    // which action it asks for.
    const bool enter = !async && named.isEmpty() && fields.has(QStringLiteral("__enter.x"));
    QList<const Control*> typedInto;
    if (enter) {
        for (const Control* c : form.controls())
            if (Form::isOpenEntryBox(*c) && c->entryChangedBy(fields))
                typedInto.append(c);
    }
    for (Control* c : form.controls())
        if (c->isUsable() && !c->isReadOnly())
            c->takePosted(fields);

    const QStringList ev = (enter ? form.enterEventAfter(typedInto) : named).split(QLatin1Char(':'));
    std::optional<PendingEvent> pending;
    Control* target = nullptr;
    if (ev.size() >= 2) {
        target = form.control(ev[0]);
        if (target && target->isUsable())
            pending = target->event(ev[1], ev.size() >= 3 ? ev[2] : QString());
    }
    // The events the values imply run first, once each; a script that
    // already named one of them leaves it to the named event.
    std::vector<PendingEvent> implied;
    for (Control* c : form.controls()) {
        std::optional<PendingEvent> e = c->postedEvent();
        if (e && c != target)
            implied.push_back(std::move(*e));
    }
    // An event that replaced the form leaves the rest unrun.
    const std::uint64_t postedTo = form.id();
    const int focusBefore = form.focusSerial();
    auto runAll = [&] {
        for (PendingEvent& e : implied)
            if (s.currentForm() && s.currentForm()->id() == postedTo && !s.terminated_)
                guard(s, e.run);
        if (pending && s.currentForm() && s.currentForm()->id() == postedTo && !s.terminated_)
            guard(s, pending->run);
    };
    if (!async) {
        runAll();
        answerPost(s, reply, postedTo, focusBefore);
        return;
    }
#ifndef NDEBUG
    const auto fullBefore = form.snapshot();
    const auto* checkAgainst = &fullBefore;
#else
    const QHash<QString, QString>* checkAgainst = nullptr;
#endif
    form.startTracking();
    const QString titleBefore = form.title();
    runAll();
    answerAsync(s, reply, postedTo, titleBefore, focusBefore, checkAgainst);
}

void Application::answerPost(Session& s, Reply& reply, std::uint64_t postedTo, int focusBefore)
{
    if (answerActions(s, reply, false))
        return;
    const Form* f = s.currentForm();
    if (!f) {
        answerFull(s, reply);
        return;
    }
    s.keepForPage();
    // The page the browser is sent to is a new rendering: the one it posted
    // from is past.
    ++s.renderSequence_;
    writeSessionCookies(s, reply);
    // A control the post focused is where the page opens: browsers that
    // run no script and focus nothing scroll there by the fragment.
    QString page = s.entryUrl();
    if (f->focusControl() && (f->id() != postedTo || f->focusSerial() != focusBefore))
        page += QLatin1Char('#') + f->focusAnchor()->name();
    reply.seeOther(page);
}

void Application::answerReload(Session& s, Reply& reply)
{
    writeSessionCookies(s, reply);
    reply.setJson(json(QJsonObject{{QStringLiteral("reload"), true}}));
    reply.response().kind = AnswerKind::Changes;
}

void Application::serveDownload(Session& s, const Request& rq, Reply& reply)
{
    const QString entry = s.downloads_.take(rq.path().mid(kFilePrefix.size()));
    if (entry.isEmpty()) {
        reply.setText(QStringLiteral("Not found"), 404);
        reply.response().kind = AnswerKind::NotFound;
        return;
    }
    reply.sendFile(entry.mid(1), entry.startsWith(QLatin1Char('1')));
}

bool Application::answerActions(Session& s, Reply& reply, bool async)
{
    QString go;
    if (s.terminated_) {
        if (s.redirectUrl_.isEmpty()) {
            if (async)
                reply.setJson(json(QJsonObject{{QStringLiteral("end"), htmlDocument(s.endHtml_)}}));
            else
                reply.setHtml(s.endHtml_);
            reply.response().kind = AnswerKind::Ended;
            return true;
        }
        go = s.redirectUrl_;
    } else if (!s.redirectUrl_.isEmpty()) {
        go = s.redirectUrl_;
    } else if (!s.filePath_.isEmpty()) {
        if (!async) {
            writeSessionCookies(s, reply);
            reply.sendFile(s.filePath_, s.fileAttachment_);
            return true;
        }
        // A script cannot save a file: the browser fetches it once by a
        // token of this session.
        const QString token = randomToken();
        s.downloads_.insert(token, (s.fileAttachment_ ? QStringLiteral("1") : QStringLiteral("0")) + s.filePath_);
        go = kFilePrefix + token;
    } else {
        return false;
    }
    if (!s.terminated_)
        writeSessionCookies(s, reply);
    if (async) {
        reply.setJson(json(QJsonObject{{QStringLiteral("go"), go}}));
        reply.response().kind = AnswerKind::Redirect;
    } else {
        reply.redirect(go);
    }
    return true;
}

void Application::answerFull(Session& s, Reply& reply)
{
    // A render handler may show another form; its render runs in turn.
    for (int round = 0; round < 4; ++round) {
        if (answerActions(s, reply, false))
            return;
        Form* f = s.currentForm();
        if (!f) {
            s.terminate(QString());
            continue;
        }
        guard(s, [f] { f->IWAppFormRender(); });
        if (answerActions(s, reply, false))
            return;
        if (s.currentForm() != f)
            continue;
        writeSessionCookies(s, reply);
        reply.setHtml(f->renderPage());
        reply.response().kind = AnswerKind::Page;
        return;
    }
    s.terminate(QStringLiteral("<p>An error ended this session.</p>"));
    answerActions(s, reply, false);
}

namespace {

// The change records without those of controls that change by themselves
// (their renderings differ between any two moments).
QJsonArray steadyChanges(const Form& f, const QJsonArray& changes)
{
    QJsonArray out;
    for (const QJsonValue& c : changes) {
        const Control* control = f.control(c.toObject().value(QStringLiteral("id")).toString());
        if (!control || !control->changesByItself())
            out.append(c);
    }
    return out;
}

// The tracked answer must be the full comparison's, byte for byte: a
// setter that does not report its change would leave the browser behind.
void checkTracked(const Form& f, const QHash<QString, QString>& fullBefore, const std::optional<QJsonArray>& tracked)
{
    const std::optional<QJsonArray> full = f.changesSince(fullBefore);
    if (full.has_value() != tracked.has_value() ||
        (full && steadyChanges(f, *full) != steadyChanges(f, *tracked)))
        qFatal("webforms: tracked changes of %s differ from the full comparison:\n%s\n%s", qPrintable(f.className()),
               full ? QJsonDocument(*full).toJson().constData() : "reload",
               tracked ? QJsonDocument(*tracked).toJson().constData() : "reload");
}

}  // namespace

void Application::answerAsync(Session& s, Reply& reply, std::uint64_t formId, const QString& titleBefore,
                              int focusBefore, const QHash<QString, QString>* fullBefore)
{
    if (answerActions(s, reply, true)) {
        if (Form* f = s.currentForm(); f && f->id() == formId)
            f->stopTracking();
        return;
    }
    writeSessionCookies(s, reply);
    // The page changes or loads again: the rendering it posted from is past.
    // (An answer that leaves the page as it is, a file, keeps it current.)
    ++s.renderSequence_;
    Form* f = s.currentForm();
    std::optional<QByteArray> changes;
    if (f && f->id() == formId) {
        changes = f->trackedChangesJson();
        if (fullBefore)
            checkTracked(*f, *fullBefore,
                         changes ? std::optional(QJsonDocument::fromJson(*changes).array()) : std::nullopt);
    }
    if (!changes || s.renewed_ || f->leftOutHidden()) {
        // Another form is shown, or this one gained or lost controls, or the
        // session has new ids (the page would post the old track id), or the
        // page the browser holds lacks the hidden controls: the browser
        // loads the page as a whole.
        reply.setJson(json(QJsonObject{{QStringLiteral("reload"), true}}));
        reply.response().kind = AnswerKind::Changes;
        return;
    }
    // Written as QJsonDocument would write the object (its keys in order),
    // without building it as JSON values first: the change set is most of
    // an asynchronous answer.
    QByteArray answer;
    answer.reserve(changes->size() + 64);
    answer += '{';
    if (f->focusSerial() != focusBefore && f->focusControl()) {
        answer += "\"f\":";
        appendJsonString(answer, f->focusControl()->name());
        answer += ',';
    }
    // The page posts this number from now on.
    answer += "\"q\":";
    answer += QByteArray::number(s.renderSequence_);
    answer += ',';
    if (!s.scripts().isEmpty()) {
        answer += "\"s\":[";
        for (const QString& script : s.scripts()) {
            if (&script != &s.scripts().front())
                answer += ',';
            appendJsonString(answer, script);
        }
        answer += "],";
    }
    if (f->title() != titleBefore) {
        answer += "\"t\":";
        appendJsonString(answer, f->title());
        answer += ',';
    }
    answer += "\"u\":";
    answer += *changes;
    answer += '}';
    reply.setJson(answer);
    reply.response().kind = AnswerKind::Changes;
}

void Application::writeSessionCookies(Session& s, Reply& reply)
{
    const QString port = QString::number(s.request().port());
    const QString value = s.id() + QLatin1Char('_') + QString::number(s.requestCount_);
    Cookie session{config_.sessionCookie + QLatin1Char('_') + port, value, 0, QStringLiteral("/"), s.isSecure()};
    Cookie track{config_.trackCookie + QLatin1Char('_') + port, value, 0, QStringLiteral("/"), s.isSecure()};
    reply.addCookie(session);
    reply.addCookie(track);
}

}  // namespace vandrel::webforms
