/*
 * Converts between the browser's cookie text and the session's settings, and handles the
 * remembered logon. The small read functions are plain rules on one text; readPageCookies and
 * readDialCookies apply them to session fields. ReadCookie and WriteCookie reach the request, and
 * the functions below them build on these two. ReadRememberedLogon exchanges the Password cookie's
 * token for a user, and WriteLogonCookies, run after a successful logon, replaces that token with
 * a new one or with the empty marker.
 */
#include "cookies.h"

#include "data_connection.h"
#include "user_session.h"

#include "webforms/session.h"

namespace vandrel::core::cookies {

int lifeDays(const QString& key)
{
    if (key == QLatin1String(kBrowser) || key == QLatin1String(kSessionID) || key == QLatin1String(kSessionTrackID))
        return kShortLife;
    return kLongLife;
}

QString prefixed(const QString& key)
{
    return QLatin1String(kPrefix) + key;
}

QString fullName(const QString& key, int port)
{
    // Key Language on port 8080 gives Trovel_Vandrel_Language_8080.
    return prefixed(key) + QLatin1Char('_') + QString::number(port);
}

const QStringList& DeviceItems()
{
    // The order is part of what browsers have stored: a Device cookie of 3 means Android Phone, so
    // an item inserted before it would change the meaning of existing cookies.
    static const QStringList items = {
        QStringLiteral("iPod"),           QStringLiteral("iPhone"),          QStringLiteral("iPad"),
        QStringLiteral("Android Phone"),  QStringLiteral("Android Pad"),     QStringLiteral("Smartphone"),
        QStringLiteral("Tablet"),         QStringLiteral("Safari browser"),  QStringLiteral("Chrome browser"),
        QStringLiteral("Firefox browser"), QStringLiteral("Opera browser"),  QStringLiteral("IE browser"),
        QStringLiteral("Macintosh"),      QStringLiteral("Other browser"),
    };
    return items;
}

int readLanguage(const QString& value, int defaultLanguage)
{
    const QString v = value.toUpper();
    // -1 would parse as a number, so it needs its own test; other negative numbers pass through,
    // as no range is checked here.
    if (v.isEmpty() || v == QLatin1String("-1"))
        return defaultLanguage;
    bool ok = false;
    const int n = v.toInt(&ok, 10);
    return ok ? n : defaultLanguage;
}

bool readDisplayASCII(const QString& value)
{
    return value.toUpper() == QLatin1String("TRUE");
}

int readCallGSM(const QString& value, int current)
{
    // Compares with the number's plain text instead of parsing, so 01, or 2 with a space beside
    // it, keeps current.
    for (int i = 0; i <= 3; ++i) {
        if (value == QString::number(i))
            return i;
    }
    return current;
}

int readSendSMS(const QString& value, int current)
{
    if (value == QLatin1String("0"))
        return 0;
    if (value == QLatin1String("1"))
        return 1;
    return current;
}

QString readPauseDial(const QString& value, const QString& current)
{
    const QString v = value.toUpper();
    if (v == QLatin1String("0"))
        return QStringLiteral("p");
    if (v == QLatin1String("1"))
        return QStringLiteral(",");
    return current;
}

bool readSaveAuth(const QString& value)
{
    return value.toLower() == QLatin1String("true");
}

bool readForceRefresh(const QString& value)
{
    // Anything but this exact spelling leaves the refresh on: an absent cookie, which reads as
    // empty, and also false in lower case.
    return value != QLatin1String("False");
}

std::optional<int> readSetupIndex(const QString& value, int count)
{
    // With count 3 the accepted texts are -1, 0, 1 and 2; with count 0 just -1 is left.
    for (int i = -1; i < count; ++i) {
        if (value == QString::number(i))
            return i;
    }
    return std::nullopt;
}

void readPageCookies(TIWUserSession& session, const QString& language, const QString& displayAscii)
{
    session.a_Language = readLanguage(language, session.a_limba);
    // Unlike the language, this has no fallback: a missing cookie switches a_Chartype off.
    session.a_Chartype = readDisplayASCII(displayAscii);
}

void readDialCookies(TIWUserSession& session, const QString& pauseDial, const QString& callGsm, const QString& sendSms)
{
    session.a_PauseDial = readPauseDial(pauseDial, session.a_PauseDial);
    session.a_Action_GSM = readCallGSM(callGsm, session.a_Action_GSM);
    session.a_Action_SMS = readSendSMS(sendSms, session.a_Action_SMS);
}

QString ReadCookie(const webforms::Session& session, const QString& key)
{
    return session.cookie(fullName(key, session.port()));
}

void WriteCookie(webforms::Session& session, const QString& key, const QString& value)
{
    session.setCookie(prefixed(key), value, lifeDays(key));
}

void WriteSetupChoices(webforms::Session& session, const SetupChoices& c)
{
    auto number = [](int n) { return QString::number(n); };
    WriteCookie(session, QLatin1String(kDevice), number(c.device));
    WriteCookie(session, QLatin1String(kDisplay), number(c.display));
    WriteCookie(session, QLatin1String(kCallGSM), number(c.callGsm));
    WriteCookie(session, QLatin1String(kSendSMS), number(c.sendSms));
    WriteCookie(session, QLatin1String(kDisplayASCII), c.ascii ? QStringLiteral("True") : QStringLiteral("False"));
    WriteCookie(session, QLatin1String(kLanguage), number(c.language));
    // Without a value the cookie is not touched, so the browser keeps the pause it already has.
    if (c.pauseDial)
        WriteCookie(session, QLatin1String(kPauseDial), number(*c.pauseDial));
}

void WriteEmptySessionCookies(webforms::Session& session)
{
    WriteCookie(session, QLatin1String(kSessionID), QLatin1String(kEmpty));
    WriteCookie(session, QLatin1String(kSessionTrackID), QLatin1String(kEmpty));
}

RememberedLogon ReadRememberedLogon(webforms::Session& session)
{
    RememberedLogon r;
    r.saveAuth = readSaveAuth(ReadCookie(session, QLatin1String(kSaveAuth)));
    // With the box off the other two cookies are not even read, so login and user stay empty.
    if (!r.saveAuth)
        return r;
    const QString userName = ReadCookie(session, QLatin1String(kUserName));
    if (userName != QLatin1String(kEmpty))
        r.login = userName;
    const QString token = ReadCookie(session, QLatin1String(kPassword));
    if (token == QLatin1String(kEmpty) || token.isEmpty())
        return r;
    // A failed token counts as a failed logon; a token cannot be guessed, so
    // guessing of the login from elsewhere does not hold the device back.
    const QString address = session.request().raw().remoteAddress;
    // Null while there is no data connection, which is why both uses below test it.
    LogonThrottle* throttle = DataConnection ? &DataConnection->logonThrottle() : nullptr;
    // A device held back keeps its cookie and the filled-in login; its token is just not tried
    // this time.
    if (throttle && !throttle->mayTryRemembered(address))
        return r;
    if (auto store = LogonTokenStore()) {
        r.user = store->resolve(token, r.login);
        if (!r.user) {
            if (throttle)
                throttle->failed(r.login, address);
            // The store has forgotten it; the browser need not send it again.
            WriteCookie(session, QLatin1String(kPassword), QLatin1String(kEmpty));
        }
    }
    return r;
}

void WriteLogonCookies(webforms::Session& session, bool saveAuth, const QString& login, bool passwordFieldEmpty,
                       const QString& userCnp, const QString& passwordHash)
{
    auto store = LogonTokenStore();
    const QString carried = ReadCookie(session, QLatin1String(kPassword));
    // Done before the saveAuth branch, so logging on with the box cleared also ends the token that
    // this browser brought.
    if (store && carried != QLatin1String(kEmpty) && !carried.isEmpty())
        store->forget(carried);
    const QString empty = QLatin1String(kEmpty);
    if (!saveAuth) {
        WriteCookie(session, QLatin1String(kUserName), empty);
        WriteCookie(session, QLatin1String(kPassword), empty);
        WriteCookie(session, QLatin1String(kSaveAuth), QStringLiteral("False"));
        return;
    }
    QString token;
    if (!passwordFieldEmpty && store)
        token = store->issue(userCnp, passwordHash);
    WriteCookie(session, QLatin1String(kUserName), login.isEmpty() ? empty : login);
    // An empty token means that none was issued; it is written as the marker, at which
    // ReadRememberedLogon stops before it asks the throttle or the store.
    WriteCookie(session, QLatin1String(kPassword), token.isEmpty() ? empty : token);
    WriteCookie(session, QLatin1String(kSaveAuth), QStringLiteral("True"));
}

}  // namespace vandrel::core::cookies
