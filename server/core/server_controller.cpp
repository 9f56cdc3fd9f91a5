#include "server_controller.h"

#include "cookies.h"

#include <exception>

namespace vandrel::core {

const QStringList& EntryPaths()
{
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
    const qsizetype u = value.indexOf(QLatin1Char('_'));
    return (u < 0 ? value : value.left(u)).trimmed();
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (text.contains(QLatin1String(w)))
            return true;
    }
    return false;
}

std::optional<QString> route(const RoutingRequest& r, const LiveSessionLookup& liveSession)
{
    const QString port = QString::number(r.port);
    const QString& p = r.path;

    if (VerificaCale(p)) {
        const QString track = r.cookie(QStringLiteral("IW_CustomTrackID_") + port);
        if (!track.isEmpty() && !liveSession(sessionIdOf(track)))
            return QString::fromLatin1(kStartUrl);
    }
    if (p != QLatin1String(kStartUrl) && p != QLatin1String("/"))
        return std::nullopt;

    const QString session = r.cookie(QStringLiteral("IntraWeb_Vandrel_") + port);
    if (!session.isEmpty()) {
        const qsizetype u = session.indexOf(QLatin1Char('_'));
        const QString track = u < 0 ? QStringLiteral("0") : session.mid(u + 1).trimmed();
        if (track != QLatin1String("0")) {
            if (const auto entry = liveSession(sessionIdOf(session)))
                return *entry;
        }
        if (p == QLatin1String("/"))
            return QString::fromLatin1(kStartUrl);
    }

    const QString device = r.cookie(cookies::fullName(cookies::kDevice, r.port)).trimmed();
    const QString display = r.cookie(cookies::fullName(cookies::kDisplay, r.port)).trimmed();
    const QString browser = r.cookie(cookies::fullName(cookies::kBrowser, r.port)).trimmed();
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
    static const Row kRows[14] = {
        {"/iPhone", "/Text"},       {"/iPhone", "/Text"},     {"/iPad", "/TextAdv"},
        {"/AndroidPhone", "/Text"}, {"/AndroidPad", "/TextAdv"}, {"/SmartPhone", "/Text"},
        {"/Tablet", "/TextAdv"},    {"/Safari", "/TextAdv"},  {"/Chrome", "/TextAdv"},
        {"/Browser", "/TextAdv"},   {"/Browser", "/TextAdv"}, {"/Browser", "/TextAdv"},
        {"/Macintosh", "/TextAdv"}, {"/Browser", "/TextAdv"},
    };
    for (int i = 0; i < 14; ++i) {
        if (device == QString::number(i))
            return QLatin1String(display == QLatin1String("1") ? kRows[i].simple : kRows[i].advanced);
    }
    return std::nullopt;
}

QString RouteByUserAgent(const QString& userAgent, const QString& browserCookie)
{
    const QString ua = userAgent.toUpper();
    if (ua.contains(QLatin1String("MACINTOSH")))
        return QStringLiteral("/Macintosh");
    if (ua.contains(QLatin1String("IPAD")))
        return QStringLiteral("/iPad");
    if (containsAny(ua, {"IPHONE", "IPOD"}))
        return QStringLiteral("/iPhone");
    if (containsAny(ua, {"I9300", "I9100", "I9000", "I9001", "I9003"}))
        return QStringLiteral("/Android");
    if (containsAny(ua, {"NOKIA", "SYMBIAN", "BLACKBERRY", "WINDOWS MOBILE", "IEMOBILE", "GOBROWSER", "OPERA MOBI",
                         "OPERA MINI", "SAMSUNG", "DOROTHY"}))
        return QStringLiteral("/SmartPhone");
    if (ua.contains(QLatin1String("CHROME")))
        return QStringLiteral("/Chrome");
    if (containsAny(ua, {"MSIE", "FIREFOX", "OPERA", "RIM TABLET OS"}))
        return QStringLiteral("/Browser");
    if (ua.contains(QLatin1String("SAFARI")))
        return QStringLiteral("/Safari");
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
    return QStringLiteral("<P><TABLE BORDER=0 WIDTH=100% CELLPADING=6><TR><TD COLSPAN=2 align=center><BR><BR><BR>"
                          "<FONT SIZE=7><b>") +
           title + QStringLiteral("</b></FONT><BR><BR><BR><a href=") + entryUrl +
           QStringLiteral("><IMG SRC=about.png></a><BR><a href=") + entryUrl +
           QStringLiteral(">Start <b>Vandrel</b></a></FONT></TD></TR></TABLE></P>");
}

}  // namespace vandrel::core
