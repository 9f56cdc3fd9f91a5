#pragma once

// The browser's cookies: names, lifetimes and the reading rules that every
// page applies. Every name is "Trovel_Vandrel_" + key + "_" + port, the port
// being the one the request arrived on, so the HTTP and the HTTPS port keep
// separate cookies. Preferences live only here, never in the database.

#include "logon_tokens.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vandrel::webforms {
class Session;
}

namespace vandrel::core {
class TIWUserSession;
}

namespace vandrel::core::cookies {

inline constexpr const char* kPrefix = "Trovel_Vandrel_";

// Keys, without prefix and port.
inline constexpr const char* kDevice = "Device";
inline constexpr const char* kDisplay = "Display";
inline constexpr const char* kCallGSM = "Call_GSM";
inline constexpr const char* kSendSMS = "Send_SMS";
inline constexpr const char* kDisplayASCII = "DisplayASCII";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kPauseDial = "Pause_Dial";
inline constexpr const char* kForceRefresh = "ForceRefresh";
inline constexpr const char* kBrowser = "Browser";
inline constexpr const char* kSaveAuth = "SaveAuth";
inline constexpr const char* kUserName = "UserName";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kSessionID = "SessionID";
inline constexpr const char* kSessionTrackID = "SessionTrackID";

// Lifetimes in days: Browser, SessionID and SessionTrackID last one day,
// every other cookie 3600.
inline constexpr int kLongLife = 3600;
inline constexpr int kShortLife = 1;
int lifeDays(const QString& key);

// The value of the remembered-logon cookies that hold nothing.
inline constexpr const char* kEmpty = "EMPTY";

// "Trovel_Vandrel_" + key (the name a writer passes).
QString prefixed(const QString& key);
// "Trovel_Vandrel_" + key + "_" + port (the name a reader looks up).
QString fullName(const QString& key, int port);

// The fourteen items of every Setup page's device list; the Device cookie
// holds the index.
const QStringList& DeviceItems();

// --- Reading rules -------------------------------------------------------------

// Language: upper-cased; "-1", empty or not a number give defaultLanguage.
int readLanguage(const QString& value, int defaultLanguage);
// DisplayASCII (and the Setup pages' ASCII box): on exactly for "TRUE" in any case.
bool readDisplayASCII(const QString& value);
// Call_GSM: exactly "0".."3" set the mode; anything else keeps current.
int readCallGSM(const QString& value, int current);
// Send_SMS: exactly "0" or "1" set the mode; anything else keeps current.
int readSendSMS(const QString& value, int current);
// Pause_Dial: upper-cased "0" gives "p", "1" gives ","; anything else keeps current.
QString readPauseDial(const QString& value, const QString& current);
// SaveAuth: on exactly for "true" in any case.
bool readSaveAuth(const QString& value);
// ForceRefresh: the one-shot refresh timer runs unless the value is exactly "False".
bool readForceRefresh(const QString& value);
// Device, Display, Call_GSM, Send_SMS, Pause_Dial on a Setup page: the list
// index that the exact value "-1".."count-1" selects (-1: no selection);
// nullopt leaves the list as the page built it.
std::optional<int> readSetupIndex(const QString& value, int count);

// The first steps of every page's create: Language into a_Language (the
// session's a_limba as default), DisplayASCII into a_Chartype.
void readPageCookies(TIWUserSession& session, const QString& language, const QString& displayAscii);

// What a logon page's create reads besides: Pause_Dial into a_PauseDial,
// Call_GSM into a_Action_GSM and Send_SMS into a_Action_SMS (the Settings
// pages' close reads the last two the same way).
void readDialCookies(TIWUserSession& session, const QString& pauseDial, const QString& callGsm, const QString& sendSms);

// --- Reading and writing on the request being served --------------------------

// The cookie key + "_" + port of the session's current request; empty when
// the browser sent none.
QString ReadCookie(const webforms::Session& session, const QString& key);
// Writes prefixed(key) with the key's lifetime and path "/"; the page layer
// adds "_" and the port. The cookie travels with whatever the answer is,
// also a redirect that ends the session.
void WriteCookie(webforms::Session& session, const QString& key, const QString& value);

// The preferences a Setup page saves, as list indexes (-1: none chosen).
struct SetupChoices {
    int device = -1;
    int display = 0;
    int callGsm = 0;
    int sendSms = 0;
    bool ascii = false;
    int language = -1;
    // Only the device setup page "/Setup/" writes the dial pause.
    std::optional<int> pauseDial;

    // What the device setup page's clear writes.
    static SetupChoices cleared() { return SetupChoices{-1, 0, 0, 0, false, -1, 0}; }
};
// Writes Device, Display, Call_GSM, Send_SMS, DisplayASCII, Language and
// (when set) Pause_Dial, in this order, for 3600 days.
void WriteSetupChoices(webforms::Session& session, const SetupChoices& choices);
// The smartphone and tablet Setup pages also write SessionID and
// SessionTrackID "EMPTY" for one day.
void WriteEmptySessionCookies(webforms::Session& session);

// --- Remembered logon ------------------------------------------------------------

// What a logon page's create learns from SaveAuth, UserName and Password.
struct RememberedLogon {
    bool saveAuth = false;  // the "Save username and password" box
    QString login;          // for the login field; empty for "EMPTY"
    // Set when the Password cookie holds a valid token of that login: the
    // logon may then use user->passwordHash in place of a typed password.
    // The token itself never goes into the page.
    std::optional<LogonTokens::User> user;
};
// Invalid tokens are forgotten on the way (and the Password cookie emptied);
// each counts as a failed logon for the throttle. Call without the core lock.
RememberedLogon ReadRememberedLogon(webforms::Session& session);

// After a successful logon: forgets the token that the request carried and
// writes UserName, Password and SaveAuth. With saveAuth: the login (or
// "EMPTY" when it is empty), a new token for the user (or "EMPTY" when the
// password field was empty or no token could be issued) and "True";
// without: "EMPTY", "EMPTY" and "False". Call without the core lock.
void WriteLogonCookies(webforms::Session& session, bool saveAuth, const QString& login, bool passwordFieldEmpty,
                       const QString& userCnp, const QString& passwordHash);

}  // namespace vandrel::core::cookies
