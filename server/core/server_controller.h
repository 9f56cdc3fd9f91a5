#pragma once

// Where every browser goes: the entry paths of the device families, the
// routing of "/" and the start URL by cookies and user agent, the browser
// check, the fixed pages, and the one way page code reaches its session.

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

// The page's HTML, linking back to the session's entry URL. entryUrl must be
// a path the server itself chose (an entry path or the start URL): it stands
// unquoted in the links.
QString FixedPageHtml(FixedPage page, const QString& entryUrl);

}  // namespace vandrel::core
