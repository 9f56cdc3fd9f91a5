/*
 * Holds one user's state between requests: the current form, what the next answer should do, and
 * the request being served. beginRequest() and endRequest() bracket each request; in between,
 * pages queue scripts, a redirect, a file or an end of the session, which are only recorded here.
 * The request and reply are borrowed pointers and must stay valid until endRequest().
 */
#include "webforms/session.h"

#include "webforms/application.h"
#include "webforms/form.h"
#include "webforms/html.h"

#include <stdexcept>

namespace vandrel::webforms {

namespace {
thread_local Session* currentSession = nullptr;
}

Session::Session(Application& app, QString id, QString trackId, QString entryUrl, QString referrerUrl)
    : app_(app),
      id_(std::move(id)),
      trackId_(std::move(trackId)),
      entryUrl_(std::move(entryUrl)),
      referrerUrl_(std::move(referrerUrl)),
      timeoutMs_(app.config().sessionTimeout.count())
{
}

Session::~Session()
{
    releaseEverything();
}

Session* Session::current()
{
    return currentSession;
}

Session::Scope::Scope(Session* s) : previous_(currentSession)
{
    // The previous session is put back by the destructor, so scopes can nest on one thread.
    currentSession = s;
}

Session::Scope::~Scope()
{
    currentSession = previous_;
}

const Request& Session::request() const
{
    if (!request_)
        throw std::logic_error("no request of this session is being served");
    return *request_;
}

void Session::setCookie(const QString& name, const QString& value, int days, const QString& path)
{
    if (!reply_)
        throw std::logic_error("cookies are written while a request is served");
    Cookie c;
    // Browsers share cookies between the ports of a host, so the port keeps applications apart:
    // "lang" on port 8080 is stored as "lang_8080". Request::cookie() needs that full name.
    c.name = name + QLatin1Char('_') + QString::number(request_->port());
    c.value = value;
    c.days = days;
    c.path = path;
    c.secure = request_->isSecure();
    reply_->addCookie(c);
}

void Session::addScript(const QString& js)
{
    scripts_.append(js);
}

void Session::addLocation(const QString& url)
{
    scripts_.append(locationScript(url));
    locations_.append(url);
}

void Session::redirect(const QString& url)
{
    redirectUrl_ = url;
}

void Session::terminate(const QString& html)
{
    terminated_ = true;
    endHtml_ = html;
    redirectUrl_.clear();
}

void Session::terminateAndRedirect(const QString& url)
{
    terminated_ = true;
    endHtml_.clear();
    redirectUrl_ = url;
}

void Session::sendFile(const QString& path, bool attachment)
{
    filePath_ = path;
    fileAttachment_ = attachment;
}

void Session::install(std::unique_ptr<Form> form)
{
    // The old form may be the one whose handler is calling, so it is parked and destroyed in
    // endRequest().
    if (form_)
        released_.push_back(std::move(form_));
    form_ = std::move(form);
    Form& f = *form_;
    if (f.needsLogon() && !app_.hooks().isLoggedOn(*this)) {
        // The refused form is already installed but its create handler is not run. f is not used
        // after this call, which may install another form.
        app_.logonRefused(*this, f);
        return;
    }
    f.IWAppFormCreate();
}

void Session::beginRequest(const Request& rq, Reply& reply, bool showsPage)
{
    request_ = &rq;
    reply_ = &reply;
    scripts_.clear();
    locations_.clear();
    // What a post left for the page goes to the page; a post in between
    // that runs nothing (one sent again) leaves it there.
    if (showsPage) {
        // The swap also empties the kept lists, so kept scripts reach one page only.
        scripts_.swap(keptScripts_);
        locations_.swap(keptLocations_);
    }
    redirectUrl_.clear();
    filePath_.clear();
    renewed_ = false;
    ++requestCount_;
}

void Session::keepForPage()
{
    keptScripts_ = scripts_;
    keptLocations_ = locations_;
}

void Session::forgetKept()
{
    keptScripts_.clear();
    keptLocations_.clear();
}

void Session::renewId()
{
    if (!isServing())
        throw std::logic_error("a session id is renewed only while a request of the session is served");
    app_.renewSessionId(*this);
    renewed_ = true;
}

void Session::endRequest()
{
    // Comes before the pointers are cleared, so that form destructors can still use request().
    released_.clear();
    request_ = nullptr;
    reply_ = nullptr;
    scripts_.clear();
    locations_.clear();
}

void Session::releaseEverything()
{
    // Makes this session current() while forms are destroyed. They go before data_, which their
    // destructors may still read.
    Scope scope(this);
    released_.clear();
    form_.reset();
    data_.reset();
}

}  // namespace vandrel::webforms
