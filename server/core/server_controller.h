#pragma once

// Where every browser goes: the entry paths of the device families, the
// routing of "/" and the start URL by cookies and user agent, the browser
// check, the fixed pages, and the one way page code reaches its session.

#include "webforms/application.h"
#include "webforms/hooks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace vandrel::core {

class TIWUserSession;

// The platform's start URL: a new session on the main page.
inline constexpr const char* kStartUrl = "/$/start/";

// The twenty entry paths of the URL map, each with its final "/".
const QStringList& EntryPaths();

// True when sx, without regard to case, is an entry path written without its
// final "/" ("/iphone", "/setup", ...).
bool VerificaCale(const QString& sx);

// --- Routing of "/" and the start URL ---------------------------------------

struct RoutingRequest {
    QString path;
    QString userAgent;
    int port = 0;
    // The value of the request cookie with this full name; empty when absent.
    std::function<QString(const QString& fullName)> cookie;
};

// The entry URL of the live session with this identifier; nullopt when the
// platform has no such session.
using LiveSessionLookup = std::function<std::optional<QString>(const QString& sessionId)>;

// The redirect target for a request, or nullopt to let the platform dispatch
// it. Never throws: a failure inside the rules lets the request go on.
std::optional<QString> RouteRequest(const RoutingRequest& request, const LiveSessionLookup& liveSession);

// The family path for a Device cookie ("0".."13", already trimmed) and the
// Display cookie; nullopt for any other device value.
std::optional<QString> RouteByDevice(const QString& device, const QString& display);

// The family path chosen by the user agent, the Browser cookie deciding when
// no word of the agent does.
QString RouteByUserAgent(const QString& userAgent, const QString& browserCookie);

// --- Fixed pages ----------------------------------------------------------------

enum class FixedPage { Error, Timeout, Unhandled, Startup };

// The picture that the fixed pages show as "about.png".
inline constexpr const char* kAboutPicture = "/Files/Phone/icon_about.png";

// The page's HTML, linking back to the session's entry URL. entryUrl must be
// a path the server itself chose (an entry path or the start URL): it stands
// unquoted in the links.
QString FixedPageHtml(FixedPage page, const QString& entryUrl);

// --- The controller ----------------------------------------------------------

// The session object of the request served on this thread; null when the
// thread serves no session or the session has no data.
TIWUserSession* UserSession();

// The first step of every page's create: false when the session was made
// before the database was connected (the session is then ended with the
// start-up page and the page does nothing more); otherwise reads the
// Language and DisplayASCII cookies into the session and loads the page's
// text group, and returns true.
bool StartPageCreate(int textGroup);

// Configures the page layer as the design sets the server: session and track
// cookie names, a one-minute time-out for sessions nobody has logged on to,
// the URL map, the routing of "/" and the start URL, the browser check, the
// fixed pages and the logged-on check of the forms that need it.
class TIWServerController : public webforms::ServerHooks {
public:
    // The application settings: cookies "IntraWeb_Vandrel_<port>" and
    // "IW_CustomTrackID_<port>", session time-out 1 minute.
    static webforms::ApplicationConfig Settings();

    // Hooks itself into app and maps "/Setup/". Both live until shutdown;
    // the controller must outlive the application's last request.
    explicit TIWServerController(webforms::Application& app);
    ~TIWServerController() override;

    // A device family's entry paths (of the twenty) start a session on its
    // logon page F. The families call this from the program start, before
    // the listeners start; a path no family has registered answers with the
    // page for unhandled requests. The logon page also becomes the page of a
    // session whose URL names none when its family comes later in the
    // design's order (iPhone, SmartPhone, AndroidPhone, AndroidPad, Tablet,
    // Setup, Text, TextAdv, iPad) than every family registered before.
    // Throws std::invalid_argument for a path that is not an entry path or
    // is registered already.
    template <class F>
    void registerFamily(const QStringList& paths)
    {
        if (mapFamily(paths, [](webforms::Session& s) -> std::unique_ptr<webforms::Form> {
                return std::make_unique<F>(s);
            }))
            app_.setMainForm<F>();
    }

    // Event handlers, as the page layer calls them.
    bool IWServerControllerBaseBeforeDispatch(const webforms::Request& Request, webforms::Reply& aReply);
    void IWServerControllerBaseBrowserCheck(webforms::Session& aSession, webforms::BrowserInfo& rBrowser);
    void IWServerControllerBaseNewSession(webforms::Session& ASession);
    void IWServerControllerBaseException(webforms::Session& ASession, const QString& what);
    bool IWURLResponderEvent1Request(const webforms::Request& aRequest, webforms::Reply& aResponse);
    bool IWURLResponderEvent2Request(const webforms::Request& aRequest, webforms::Reply& aResponse);
    bool IWServerControllerBaseBackButton(webforms::Session& ASession, const QString& AFormName);

    bool beforeDispatch(const webforms::Request& rq, webforms::Reply& reply) override
    {
        return IWServerControllerBaseBeforeDispatch(rq, reply);
    }
    void newSession(webforms::Session& s) override { IWServerControllerBaseNewSession(s); }
    void browserCheck(webforms::Session& s, webforms::BrowserInfo& b) override
    {
        IWServerControllerBaseBrowserCheck(s, b);
    }
    void pageException(webforms::Session& s, const QString& what) override
    {
        IWServerControllerBaseException(s, what);
    }
    void sessionTimedOut(const webforms::Request& rq, webforms::Reply& reply) override
    {
        IWURLResponderEvent1Request(rq, reply);
    }
    void unhandledRequest(const webforms::Request& rq, webforms::Reply& reply) override
    {
        IWURLResponderEvent2Request(rq, reply);
    }
    bool backButton(webforms::Session& s, const QString& submitted, const QString&) override
    {
        return IWServerControllerBaseBackButton(s, submitted);
    }
    // A logged-on session looks at its user's row again when this server
    // changed it, and otherwise at most every kUserRecheckMs (another
    // program may change it): a deleted user, or one whose password changed,
    // is logged off (the session ends and the browser goes back to its logon
    // page); changed rights or type apply from this request on.
    void requestStarts(webforms::Session& s) override;
    static constexpr std::int64_t kUserRecheckMs = 60000;
    bool isLoggedOn(webforms::Session& s) override;
    void logonRefused(webforms::Session& s, webforms::Form& refused) override;

private:
    // Maps the paths; true when the family outranks the main page so far.
    bool mapFamily(const QStringList& paths, webforms::FormFactory logonPage);

    webforms::Application& app_;
    QStringList registered_;
    int mainRank_ = -1;
};

}  // namespace vandrel::core
