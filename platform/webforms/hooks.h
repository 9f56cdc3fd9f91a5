#pragma once

#include <QString>

namespace vandrel::webforms {

class Form;
class Reply;
class Request;
class Session;
struct BrowserInfo;

// What the server controller decides. Every method has a default, so a
// server overrides only what it needs. Routing rules and fixed texts live
// in the server, not in the layer.
class ServerHooks {
public:
    virtual ~ServerHooks() = default;

    // Every request except the layer's own script and style files, before
    // anything else. Answer `reply` (redirect, HTML) and return true to stop.
    virtual bool beforeDispatch(const Request&, Reply&) { return false; }
    // A session was created; the place to give it its data (setData).
    virtual void newSession(Session&) {}
    // Once per new session, after newSession, with the detected browser.
    virtual void browserCheck(Session&, BrowserInfo&) {}
    // An exception escaped a form's handler. The default ends the session
    // with a short error text.
    virtual void pageException(Session& session, const QString& what);
    // A request for a session that has timed out or ended.
    virtual void sessionTimedOut(const Request&, Reply& reply);
    // A request that no entry path, folder or session handles.
    virtual void unhandledRequest(const Request&, Reply& reply);
    // A submit for a form the session no longer holds. Return true when the
    // hook answered (for example session.redirect(session.referrerUrl()));
    // otherwise the current form is shown again.
    virtual bool backButton(Session&, const QString& submittedForm, const QString& currentForm);
    // A request of a live session is about to be served (a page shown
    // again, an event that passed the track check, a download). The hook
    // may end the session or redirect it; the request then gets that answer
    // and nothing else runs.
    virtual void requestStarts(Session&) {}
    // Asked before the create handler of a form that needs a logon.
    virtual bool isLoggedOn(Session&) { return true; }
    // The form was refused by isLoggedOn; the default ends the session with
    // an empty page.
    virtual void logonRefused(Session& session, Form& refused);
    // The session is about to end (time-out or terminate); its data and
    // form still exist.
    virtual void sessionEnded(Session&) {}
};

}  // namespace vandrel::webforms
