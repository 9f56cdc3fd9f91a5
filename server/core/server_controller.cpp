/*
 * Decides where a request goes and what state a session starts with. The hook that runs before
 * dispatch packs the request into a RoutingRequest; the rules try the platform's session cookies,
 * then the Device and Display cookies, then the user agent, and end in a redirect or in letting
 * the platform dispatch. A new session is given its TIWUserSession, which requestStarts,
 * isLoggedOn and StartPageCreate read back later. Links on the fixed pages go through entryUrlFor,
 * so request text does not reach their HTML. mapFamily fills the URL map and settles the main page
 * as families register.
 */
#include "server_controller.h"

#include "cookies.h"
#include "data_connection.h"
#include "setup_page.h"
#include "user_session.h"

#include "webforms/form.h"
#include "webforms/session.h"

#include <QSqlQuery>
#include <QUrl>

#include <exception>

namespace vandrel::core {

const QStringList& EntryPaths()
{
    // Spelling and final "/" matter here: VerificaCale cuts one character off each entry,
    // mapFamily accepts only paths from this list, and entryUrlFor hands the entries out as link
    // targets.
    static const QStringList paths = {
        QStringLiteral("/Setup/"),      QStringLiteral("/AndroidPad/"), QStringLiteral("/BrowserAdv/"),
        QStringLiteral("/Chrome/"),     QStringLiteral("/Safari/"),     QStringLiteral("/AndroidPhone/"),
        QStringLiteral("/Android/"),    QStringLiteral("/iPad/"),       QStringLiteral("/Macintosh/"),
        QStringLiteral("/iPod/"),       QStringLiteral("/iPhone/"),     QStringLiteral("/Text/"),
        QStringLiteral("/SmartPhone/"), QStringLiteral("/Tablet/"),     QStringLiteral("/IE/"),
        QStringLiteral("/Opera/"),      QStringLiteral("/Firefox/"),    QStringLiteral("/Netscape/"),
        QStringLiteral("/Browser/"),    QStringLiteral("/TextAdv/"),
    };
    return paths;
}

bool VerificaCale(const QString& sx)
{
    for (const QString& p : EntryPaths()) {
        if (sx.compare(p.chopped(1), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// The text before the first "_" (all of it without one), trimmed.
QString sessionIdOf(const QString& value)
{
    // "abc_12" gives "abc", the identifier that the live session lookup expects; "abc" alone gives
    // "abc" too.
    const qsizetype u = value.indexOf(QLatin1Char('_'));
    return (u < 0 ? value : value.left(u)).trimmed();
}

// Case counts here, so the caller passes text already in upper case together with upper-case
// words.
bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (text.contains(QLatin1String(w)))
            return true;
    }
    return false;
}

// Applies the rules in order; the first that yields a target wins. Example on port 8080: "/iphone"
// with a track cookie of a dead session goes to the start URL, where the caller also expires the
// platform cookies. The next request, at the start URL without them, falls through to the device
// rules and gets, say, "/iPhone". That path comes back in with no track cookie, so the result is
// nullopt and the platform serves it.
std::optional<QString> route(const RoutingRequest& r, const LiveSessionLookup& liveSession)
{
    const QString port = QString::number(r.port);
    const QString& p = r.path;

    if (VerificaCale(p)) {
        // Cookie names end in the port, so two servers on one host under different ports do not
        // read each other's sessions.
        const QString track = r.cookie(QStringLiteral("IW_CustomTrackID_") + port);
        // A browser without a track cookie, or with one whose session still lives, stays on the
        // family path it asked for.
        if (!track.isEmpty() && !liveSession(sessionIdOf(track)))
            return QString::fromLatin1(kStartUrl);
    }
    // Family paths leave here as well: the device and agent rules choose only for "/" and the
    // start URL, so an explicitly requested family is not overridden.
    if (p != QLatin1String(kStartUrl) && p != QLatin1String("/"))
        return std::nullopt;

    const QString session = r.cookie(QStringLiteral("IntraWeb_Vandrel_") + port);
    if (!session.isEmpty()) {
        const qsizetype u = session.indexOf(QLatin1Char('_'));
        // The part after the first "_" is the track number: "abc_12" gives "12", and a value
        // without "_" counts as "0". Track "0" skips the lookup, so such a cookie does not lead
        // back to a running session.
        const QString track = u < 0 ? QStringLiteral("0") : session.mid(u + 1).trimmed();
        if (track != QLatin1String("0")) {
            if (const auto entry = liveSession(sessionIdOf(session)))
                return *entry;
        }
        // With a session cookie that leads nowhere, "/" takes a detour over the start URL, because
        // that redirect is the one that expires the cookies. A request already at the start URL
        // must not be sent there again and goes on to the device rules.
        if (p == QLatin1String("/"))
            return QString::fromLatin1(kStartUrl);
    }

    const QString device = r.cookie(cookies::fullName(cookies::kDevice, r.port)).trimmed();
    const QString display = r.cookie(cookies::fullName(cookies::kDisplay, r.port)).trimmed();
    const QString browser = r.cookie(cookies::fullName(cookies::kBrowser, r.port)).trimmed();
    // A device chosen on the setup page outranks the user agent; a missing or unknown value gives
    // nullopt and leaves the choice to the agent.
    if (auto target = RouteByDevice(device, display))
        return target;
    return RouteByUserAgent(r.userAgent, browser);
}

}  // namespace

std::optional<QString> RouteRequest(const RoutingRequest& request, const LiveSessionLookup& liveSession)
{
    try {
        return route(request, liveSession);
    } catch (const std::exception&) {
        // A failure in the rules must not cost the browser its request.
        return std::nullopt;
    }
}

std::optional<QString> RouteByDevice(const QString& device, const QString& display)
{
    struct Row {
        const char* advanced;
        const char* simple;
    };
    // The row number is the Device cookie's value, which the setup page treats as a position in
    // its device list, so rows and list entries must keep the same order. The targets have no
    // final "/", the form VerificaCale recognises when the browser follows the redirect. Device
    // "2" gives "/iPad", or "/TextAdv" when Display is "1".
    static const Row kRows[14] = {
        {"/iPhone", "/Text"},       {"/iPhone", "/Text"},     {"/iPad", "/TextAdv"},
        {"/AndroidPhone", "/Text"}, {"/AndroidPad", "/TextAdv"}, {"/SmartPhone", "/Text"},
        {"/Tablet", "/TextAdv"},    {"/Safari", "/TextAdv"},  {"/Chrome", "/TextAdv"},
        {"/Browser", "/TextAdv"},   {"/Browser", "/TextAdv"}, {"/Browser", "/TextAdv"},
        {"/Macintosh", "/TextAdv"}, {"/Browser", "/TextAdv"},
    };
    for (int i = 0; i < 14; ++i) {
        // Compared as text, not as a number, so "02" or "+2" matches no row.
        if (device == QString::number(i))
            return QLatin1String(display == QLatin1String("1") ? kRows[i].simple : kRows[i].advanced);
    }
    return std::nullopt;
}

QString RouteByUserAgent(const QString& userAgent, const QString& browserCookie)
{
    // The words below are in upper case to match this copy. Their order is part of the rule,
    // because many agents carry several of them: Chrome on a Mac also says Macintosh and goes to
    // "/Macintosh".
    const QString ua = userAgent.toUpper();
    if (ua.contains(QLatin1String("MACINTOSH")))
        return QStringLiteral("/Macintosh");
    if (ua.contains(QLatin1String("IPAD")))
        return QStringLiteral("/iPad");
    if (containsAny(ua, {"IPHONE", "IPOD"}))
        return QStringLiteral("/iPhone");
    // These model numbers come before the "SAMSUNG" test, so an agent with both goes to "/Android"
    // and not to "/SmartPhone".
    if (containsAny(ua, {"I9300", "I9100", "I9000", "I9001", "I9003"}))
        return QStringLiteral("/Android");
    // Has to precede the desktop words: "OPERA MOBI" and "OPERA MINI" also contain "OPERA", and an
    // IEMobile agent can also say MSIE. Tested later, these phones would get "/Browser".
    if (containsAny(ua, {"NOKIA", "SYMBIAN", "BLACKBERRY", "WINDOWS MOBILE", "IEMOBILE", "GOBROWSER", "OPERA MOBI",
                         "OPERA MINI", "SAMSUNG", "DOROTHY"}))
        return QStringLiteral("/SmartPhone");
    // Chrome's agent also names Safari, so this test must stay above the one for "SAFARI".
    if (ua.contains(QLatin1String("CHROME")))
        return QStringLiteral("/Chrome");
    // "RIM TABLET OS" agents name Safari as well, which is why this group too stands before the
    // Safari test.
    if (containsAny(ua, {"MSIE", "FIREFOX", "OPERA", "RIM TABLET OS"}))
        return QStringLiteral("/Browser");
    if (ua.contains(QLatin1String("SAFARI")))
        return QStringLiteral("/Safari");
    // The cookie holds what the browser check wrote in an earlier session. Three of its values
    // matter here; any other, or none, ends at "/Browser".
    if (browserCookie == QLatin1String("Android"))
        return QStringLiteral("/Android");
    if (browserCookie == QLatin1String("SafariMobile"))
        return QStringLiteral("/iPhone");
    if (browserCookie == QLatin1String("Chrome"))
        return QStringLiteral("/Chrome");
    return QStringLiteral("/Browser");
}

QString FixedPageHtml(FixedPage page, const QString& entryUrl)
{
    QString title;
    // There is no default case, so a new FixedPage value needs its own title here or its page
    // shows an empty heading.
    switch (page) {
    case FixedPage::Error:
        title = QStringLiteral("Error Vandrel");
        break;
    case FixedPage::Timeout:
    case FixedPage::Unhandled:
        title = QStringLiteral("Vandrel");
        break;
    case FixedPage::Startup:
        title = QStringLiteral("Starting application ...");
        break;
    }
    // title and entryUrl go in without escaping. The titles are the literals above; entryUrl must
    // hold no space or ">", since either would end the unquoted href.
    return QStringLiteral("<P><TABLE BORDER=0 WIDTH=100% CELLPADING=6><TR><TD COLSPAN=2 align=center><BR><BR><BR>"
                          "<FONT SIZE=7><b>") +
           title + QStringLiteral("</b></FONT><BR><BR><BR><a href=") + entryUrl +
           QStringLiteral("><IMG SRC=about.png></a><BR><a href=") + entryUrl +
           QStringLiteral(">Start <b>Vandrel</b></a></FONT></TD></TR></TABLE></P>");
}

// --- The controller ----------------------------------------------------------

namespace {

// The path a fixed page links back to: the canonical entry path that p
// names, the start URL, or "/". Only paths of our own ever stand in the
// unquoted links of the fixed pages.
QString entryUrlFor(const QString& p)
{
    // Compares in a normal form: lower case with one "/" added when the end has none.
    // "/iPhone/index.html" becomes "/iphone/" and returns "/iPhone/"; "/IPHONE" gives the same.
    // The result is a known constant, not p itself, and an empty or unknown p gives "/".
    QString key = p.toLower();
    // "/index.html" has eleven characters; cutting ten leaves its leading "/" as the final one.
    if (key.endsWith(QLatin1String("/index.html")))
        key.chop(10);
    if (!key.endsWith(QLatin1Char('/')))
        key += QLatin1Char('/');
    for (const QString& e : EntryPaths()) {
        if (e.toLower() == key)
            return e;
    }
    if (key == QLatin1String(kStartUrl))
        return QString::fromLatin1(kStartUrl);
    return QStringLiteral("/");
}

// Where a family comes in the order in which the logon pages offer
// themselves as the main page; the last offer stands.
int mainFormRank(const QStringList& paths)
{
    // The position is the rank. The loop bound below must be changed together with this list.
    static const char* const kOrder[] = {"/iPhone/", "/SmartPhone/", "/AndroidPhone/", "/AndroidPad/", "/Tablet/",
                                         "/Setup/",  "/Text/",       "/TextAdv/",      "/iPad/"};
    // Paths outside the order, such as "/Chrome/", give -1, which mapFamily treats as no claim to
    // the main page. A family with several listed paths gets the highest of their ranks.
    int rank = -1;
    for (int i = 0; i < 9; ++i) {
        for (const QString& p : paths) {
            if (p.compare(QLatin1String(kOrder[i]), Qt::CaseInsensitive) == 0)
                rank = std::max(rank, i);
        }
    }
    return rank;
}

void expireCookie(const webforms::Request& rq, webforms::Reply& reply, const QString& fullName)
{
    // A cookie the browser did not send needs no removal, so the reply stays without a needless
    // header.
    if (!rq.hasCookie(fullName))
        return;
    webforms::Cookie c;
    c.name = fullName;
    // A lifetime of minus one day puts the expiry in the past, which makes the browser drop the
    // cookie.
    c.days = -1;
    c.secure = rq.isSecure();
    reply.addCookie(c);
}

}  // namespace

TIWUserSession* UserSession()
{
    webforms::Session* s = webforms::Session::current();
    return s ? s->data<TIWUserSession>() : nullptr;
}

bool StartPageCreate(int textGroup)
{
    webforms::Session* s = webforms::Session::current();
    TIWUserSession* us = UserSession();
    if (!s || !us)
        return false;
    // The flag was fixed when the session was created, so this session would stay unstarted even
    // after the database connects. Ending it lets the page's link begin a new one.
    if (!us->a_App_Started) {
        s->terminate(FixedPageHtml(FixedPage::Startup, entryUrlFor(s->entryUrl())));
        return false;
    }
    // Must run before SchimbaLimba, which takes the language and character type that this call
    // puts into the session.
    cookies::readPageCookies(*us, cookies::ReadCookie(*s, QLatin1String(cookies::kLanguage)),
                             cookies::ReadCookie(*s, QLatin1String(cookies::kDisplayASCII)));
    us->SchimbaLimba(us->a_Language, textGroup, us->a_Chartype);
    return true;
}

webforms::ApplicationConfig TIWServerController::Settings()
{
    webforms::ApplicationConfig c;
    // The platform forms these names from the application name "Vandrel".
    c.sessionCookie = QStringLiteral("IntraWeb_Vandrel");
    // route() spells out both cookie names with their port suffix instead of reading them from
    // this configuration, so a changed name has to be changed there too.
    c.trackCookie = QStringLiteral("IW_CustomTrackID");
    c.sessionTimeout = std::chrono::minutes(1);
    c.startPath = QString::fromLatin1(kStartUrl);
    return c;
}

TIWServerController::TIWServerController(webforms::Application& app) : app_(app)
{
    app_.setHooks(this);
    // "/Setup/" has rank 5 and mainRank_ starts at -1, so the setup page is the main page at
    // first. A family with "/Text/" (6) later takes over, one with "/iPhone/" (0) does not.
    if (mapFamily({QStringLiteral("/Setup/")}, [](webforms::Session& s) -> std::unique_ptr<webforms::Form> {
            return std::make_unique<TIWSetup>(s);
        }))
        app_.setMainForm<TIWSetup>();
}

TIWServerController::~TIWServerController()
{
    // Hooks that another object has installed in the meantime stay in place.
    if (&app_.hooks() == this)
        app_.setHooks(nullptr);
}

// Checks the whole list before it maps anything, so a path that throws leaves the URL map,
// registered_ and mainRank_ as they were.
bool TIWServerController::mapFamily(const QStringList& paths, webforms::FormFactory logonPage)
{
    for (const QString& p : paths) {
        if (!EntryPaths().contains(p, Qt::CaseInsensitive))
            throw std::invalid_argument("not an entry path: " + p.toStdString());
        if (registered_.contains(p, Qt::CaseInsensitive))
            throw std::invalid_argument("entry path registered twice: " + p.toStdString());
    }
    for (const QString& p : paths) {
        app_.mapPath(p, logonPage);
        registered_ << p;
    }
    const int rank = mainFormRank(paths);
    // Equal ranks do not replace the main page, and a rank of -1 cannot pass, since mainRank_
    // starts there. True tells the caller to set its form as the main form.
    if (rank <= mainRank_)
        return false;
    mainRank_ = rank;
    return true;
}

// Returns true when aReply already holds the answer, a redirect, and false when the platform
// should dispatch the request itself.
bool TIWServerController::IWServerControllerBaseBeforeDispatch(const webforms::Request& Request,
                                                               webforms::Reply& aReply)
{
    // The fixed pages name their picture relative to the page's address
    // ("about.png" under whichever path answered), so every such name leads
    // to the one picture.
    if (Request.path().endsWith(QLatin1String("/about.png"), Qt::CaseInsensitive)) {
        aReply.redirect(QLatin1String(kAboutPicture));
        return true;
    }
    RoutingRequest r;
    r.path = Request.path();
    r.userAgent = Request.userAgent();
    r.port = Request.port();
    // Captures Request by reference, which holds because RouteRequest calls it before returning
    // and r does not outlive this function.
    r.cookie = [&Request](const QString& name) { return Request.cookie(name); };
    const auto target = RouteRequest(r, [this](const QString& id) { return app_.liveSessionEntryUrl(id); });
    if (!target)
        return false;
    if (*target == QLatin1String(kStartUrl)) {
        // The browser's platform cookies name a session that has ended.
        // Without them the start URL routes it on; with them the family
        // path would send it back here for ever.
        const QString port = QLatin1Char('_') + QString::number(Request.port());
        expireCookie(Request, aReply, app_.config().sessionCookie + port);
        expireCookie(Request, aReply, app_.config().trackCookie + port);
    }
    aReply.redirect(*target);
    return true;
}

// Records the detected kind in cookies and then adjusts rBrowser in place. An Unknown browser is
// passed on as SafariMobile, while SafariMobile and Android are passed on as Safari. The Browser
// cookie keeps the kind as detected, which RouteByUserAgent can use later.
void TIWServerController::IWServerControllerBaseBrowserCheck(webforms::Session& aSession,
                                                             webforms::BrowserInfo& rBrowser)
{
    using Kind = webforms::BrowserInfo::Kind;
    const bool ie = rBrowser.kind == Kind::InternetExplorer;
    cookies::WriteCookie(aSession, QLatin1String(cookies::kForceRefresh),
                         ie ? QStringLiteral("False") : QStringLiteral("True"));
    QString browser;
    switch (rBrowser.kind) {
    case Kind::Unknown:
        browser = QStringLiteral("Unknown");
        rBrowser = {Kind::SafariMobile, 5, true};
        break;
    case Kind::SafariMobile:
        browser = QStringLiteral("SafariMobile");
        rBrowser = {Kind::Safari, 5, true};
        break;
    case Kind::Android:
        browser = QStringLiteral("Android");
        rBrowser = {Kind::Safari, 5, true};
        break;
    case Kind::Safari:
        // A supported browser leaves the string empty and no Browser cookie is written; the cookie
        // from an earlier check is not touched. The same goes for the cases below.
        browser = rBrowser.supported ? QString() : QStringLiteral("Safari");
        break;
    case Kind::Chrome:
        browser = rBrowser.supported ? QString() : QStringLiteral("Chrome");
        break;
    case Kind::Firefox:
        browser = rBrowser.supported ? QString() : QStringLiteral("Firefox");
        break;
    case Kind::InternetExplorer:
        browser = rBrowser.supported ? QString() : QStringLiteral("InternetExplore");
        break;
    case Kind::Opera:
        break;
    }
    if (!browser.isEmpty())
        cookies::WriteCookie(aSession, QLatin1String(cookies::kBrowser), browser);
}

void TIWServerController::IWServerControllerBaseNewSession(webforms::Session& ASession)
{
    // DataConnection may still be null during start-up; the session then counts as not started and
    // gets language 1. AppStarted is read once here, so a later connection does not change
    // sessions that already exist.
    const TDataConnection* dc = DataConnection;
    ASession.setData(std::make_unique<TIWUserSession>(dc && dc->AppStarted.load(), dc ? dc->DefaultLanguage : 1));
}

// The exception's text is left unnamed and unused: the browser sees the fixed error page without
// details.
void TIWServerController::IWServerControllerBaseException(webforms::Session& ASession, const QString&)
{
    ASession.terminate(FixedPageHtml(FixedPage::Error, entryUrlFor(ASession.entryUrl())));
}

bool TIWServerController::IWURLResponderEvent1Request(const webforms::Request& aRequest, webforms::Reply& aResponse)
{
    // The link is built from the request's path, since the session that knew its entry URL has
    // ended.
    aResponse.setHtml(FixedPageHtml(FixedPage::Timeout, entryUrlFor(aRequest.path())));
    return true;
}

bool TIWServerController::IWURLResponderEvent2Request(const webforms::Request& aRequest, webforms::Reply& aResponse)
{
    aResponse.setHtml(FixedPageHtml(FixedPage::Unhandled, entryUrlFor(aRequest.path())), 404);
    return true;
}

bool TIWServerController::IWServerControllerBaseBackButton(webforms::Session& ASession, const QString& AFormName)
{
    const webforms::Form* current = ASession.currentForm();
    // A submitted form that is the current one is ordinary work and goes on. Another name means
    // the browser posted a page the session has left, for example after its Back button. With no
    // current form, any non-empty name counts as such.
    if (AFormName.isEmpty() || (current && current->className() == AFormName))
        return false;
    // The referring URL came from the browser: only a page of this server
    // is a place to send it back to.
    const QUrl referrer(ASession.referrerUrl());
    const QUrl app(ASession.applicationUrl());
    // Stays the target when the referrer fails a test below, so the redirect always has somewhere
    // to go.
    QString target = entryUrlFor(ASession.entryUrl());
    // The path must start with a single "/", as a browser reads "//name" as another host. An
    // absolute referrer must match the application URL in scheme, host and port; port() is -1 when
    // a URL names none, so an explicit default port does not equal an omitted one. Only path and
    // query are kept: "/iPhone/?a=1#x" becomes "/iPhone/?a=1".
    if (referrer.isValid() && !referrer.path().isEmpty() && referrer.path().startsWith(QLatin1Char('/')) &&
        !referrer.path().startsWith(QLatin1String("//")) &&
        (referrer.isRelative() ? referrer.host().isEmpty()
                               : referrer.scheme() == app.scheme() && referrer.host() == app.host() &&
                                     referrer.port() == app.port()))
        target = referrer.path(QUrl::FullyEncoded) + (referrer.hasQuery() ? QLatin1Char('?') + referrer.query(QUrl::FullyEncoded) : QString());
    ASession.redirect(target);
    return true;
}

// Compares the user's row with the copy in seenUserRow and acts on the difference. Sessions
// without a logon cost no query.
void TIWServerController::requestStarts(webforms::Session& s)
{
    TIWUserSession* us = s.data<TIWUserSession>();
    TDataConnection* dc = DataConnection;
    if (!us || !us->a_Auth || !dc)
        return;
    TIWUserSession::SeenUserRow& seen = us->seenUserRow;
    // Read before the query on purpose: a change made while the query runs raises the revision
    // past the stored one, and the next request looks again. Read afterwards, that change could go
    // unnoticed until the time limit.
    const quint64 revision = dc->UserRevision(us->a_UserCNP);
    const std::int64_t now = app_.now();
    // Both conditions must hold to skip the query. With an unchanged revision and a check at
    // 100000, a request at 159999 skips it and one at 160000 runs it.
    if (revision == seen.revision && now - seen.checkedMs < kUserRecheckMs)
        return;
    bool found = false;
    QString hash, type, rights;
    {
        // The database operation ends with this block, before the session is ended or its rights
        // are replaced.
        DbOperation op = dc->database();
        if (!op.ok())
            return;  // looked at again at the next request
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT C1, C3, C4 FROM Users WHERE CNP = ?"));
        q.addBindValue(us->a_UserCNP);
        // A failed query says nothing about the user, so nobody is logged off for it. The seen
        // values stay unchanged and the next request tries again.
        if (!op.exec(q))
            return;
        if ((found = q.next())) {
            hash = q.value(0).toString();
            type = q.value(1).toString();
            rights = q.value(2).toString();
        }
    }
    // Set only after a successful read; setting them earlier would make a failed query count as a
    // check.
    seen.revision = revision;
    seen.checkedMs = now;
    // Tested before type and rights: with the row gone or the password changed, the session ends
    // and there is nothing left to update.
    if (!found || hash != seen.passwordHash) {
        s.terminateAndRedirect(entryUrlFor(s.entryUrl()));
        return;
    }
    if (type != seen.type || rights != seen.rights) {
        const auto& box = dc->secrets();
        us->TakeChangedRights(type, rights, box ? &*box : nullptr);
    }
}

bool TIWServerController::isLoggedOn(webforms::Session& s)
{
    const TIWUserSession* us = s.data<TIWUserSession>();
    // A session without user data counts as not logged on.
    return us && us->a_Auth;
}

void TIWServerController::logonRefused(webforms::Session& s, webforms::Form&)
{
    // A page that needs a logon, asked for by a browser that has none: the
    // session ends with the page that leads back to the family's logon.
    s.terminate(FixedPageHtml(FixedPage::Timeout, entryUrlFor(s.entryUrl())));
}

}  // namespace vandrel::core
