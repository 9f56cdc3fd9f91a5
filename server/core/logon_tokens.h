#pragma once

// The remembered-logon token store. A browser that ticks "Save username and
// password" gets a random token in its Password cookie, never the password
// or anything derived from it; this store maps the token to the user.
//
// How the logon pages use it:
//   - logon with the box ticked: forget(token the request carried), then
//     issue(row CNP, row C1) and write the result as the Password cookie
//     (an empty result: write "EMPTY");
//   - logon with the box clear: forget(token the request carried);
//   - page create with SaveAuth "true" and a Password cookie other than
//     "EMPTY": resolve(token, UserName cookie); a result is a remembered
//     logon whose hash the logon query uses, nullopt means none (an invalid
//     token is forgotten on the way).
//
// Tokens live in the table "LogonTokens" of the settings file (owner-only),
// so they survive a restart of the service. Only a SHA-256 digest of each
// token is kept, with the user's record key, the password hash the user had
// when it was issued and the issue time; a token expires 3600 days after it
// was issued. A token is valid only while its user exists, the login matches
// and the password hash is unchanged, so changing a password or deleting a
// user ends that user's remembered logons without any call here.
//
// Every operation takes the server core's lock: call them without holding
// it (not inside a DbOperation). Failures never throw: a store that cannot
// be read makes every token unknown.

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace vandrel {
class SettingsFile;
namespace db {
class PhonebookDatabase;
}
}  // namespace vandrel

namespace vandrel::core {

class LogonTokens {
public:
    static constexpr int kLifeDays = 3600;

    // The user a valid token stands for, as the Users table has it now.
    struct User {
        QString cnp;
        QString login;         // C0
        QString passwordHash;  // C1, equal to the hash recorded with the token
    };

    using Clock = std::function<QDateTime()>;

    // The clock gives the current time (UTC); tests pass their own.
    LogonTokens(SettingsFile& settings, db::PhonebookDatabase& phonebook, Clock clock = {});

    // A new token (32 upper-case hex digits from a cryptographically secure
    // source) recorded for the user; empty when it could not be recorded.
    // Expired tokens are purged on the way, and a user keeps at most
    // kMaxPerUser tokens (his oldest go), however often he logs on from new
    // browsers.
    QString issue(const QString& userCnp, const QString& passwordHash);
    static constexpr int kMaxPerUser = 20;

    // Forgets every expired token (the server does so when it connects to
    // the database, besides at every issue).
    void prune();

    // The user the token stands for when it is known, not expired, its user
    // still exists with this login (compared without regard to case, as the
    // logon compares) and with the recorded password hash. A token that
    // fails one of these tests is forgotten; a store or database that cannot
    // be read forgets nothing and gives nullopt.
    std::optional<User> resolve(const QString& token, const QString& login);

    // Forgets one token; unknown or malformed tokens are ignored.
    void forget(const QString& token);
    // Forgets every token of one user (for example when the user is deleted).
    void forgetUser(const QString& userCnp);

    // The number of tokens recorded (for tests and diagnostics).
    int count();

private:
    bool ensureTable();
    void pruneExpired();
    QDateTime now() const;

    SettingsFile& settings_;
    db::PhonebookDatabase& phonebook_;
    Clock clock_;
};

// The server's store, on the data module's settings file and phonebook
// database; none until the data module has connected to the database. The
// object is a light handle: the tokens live in the settings file.
std::optional<LogonTokens> LogonTokenStore();

}  // namespace vandrel::core
