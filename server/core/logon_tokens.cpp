/*
 * Issues, checks and deletes remembered-logon tokens. issue returns the token's text and stores
 * its digest; resolve finds the row by digest and then compares it with the user's present row in
 * the phonebook database. The public operations take CoreLock and call ensureTable before they
 * touch the store, while ensureTable and pruneExpired themselves rely on the caller's lock.
 */
#include "logon_tokens.h"

#include "core_lock.h"
#include "data_connection.h"
#include "db/phonebook_database.h"
#include "settings_file.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>


namespace vandrel::core {

namespace {

constexpr int kTokenBytes = 16;

// Accepts 32 characters, two for each of the 16 bytes, in upper case only, as issue writes them.
// The digest is taken over the text, so a lower-case copy would not match anyway. Malformed input
// is turned away before the lock or the database is touched.
bool wellFormed(const QString& token)
{
    if (token.size() != 2 * kTokenBytes)
        return false;
    for (const QChar c : token) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    return true;
}

// The store keeps digests only: a copy of the settings file gives no
// usable token.
QString digest(const QString& token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex());
}

// Times in UTC and in one ISO format sort as text in the order of time; the comparison in
// pruneExpired and the ORDER BY in issue depend on it.
QString timeText(const QDateTime& t)
{
    return t.toUTC().toString(Qt::ISODate);
}

}  // namespace

LogonTokens::LogonTokens(SettingsFile& settings, db::PhonebookDatabase& phonebook, Clock clock)
    : settings_(settings), phonebook_(phonebook), clock_(std::move(clock))
{
}

QDateTime LogonTokens::now() const
{
    return clock_ ? clock_() : QDateTime::currentDateTimeUtc();
}

// Creating a table that exists succeeds and changes nothing, so this can run before each
// operation; false means the store cannot be used.
bool LogonTokens::ensureTable()
{
    QSqlDatabase db = settings_.database();
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    return q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS LogonTokens (TokenDigest TEXT NOT NULL PRIMARY KEY, "
                                 "CNP TEXT NOT NULL, C1 TEXT NOT NULL, Issued TEXT NOT NULL)"));
}

QString LogonTokens::issue(const QString& userCnp, const QString& passwordHash)
{
    // The system generator draws from the kernel's CSPRNG.
    quint32 words[kTokenBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QString token =
        QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), kTokenBytes).toHex().toUpper());

    CoreLock::Guard lock;
    if (!ensureTable())
        return {};
    pruneExpired();
    QSqlQuery q(settings_.database());
    // Keeps the user's 19 newest tokens, so that the one inserted next makes 20. Issued has whole
    // seconds only, hence rowid decides between equal times. SQLite takes OFFSET only after a
    // LIMIT, and -1 means no limit.
    q.prepare(QStringLiteral("DELETE FROM LogonTokens WHERE rowid IN (SELECT rowid FROM LogonTokens WHERE CNP = ? "
                             "ORDER BY Issued DESC, rowid DESC LIMIT -1 OFFSET ?)"));
    q.addBindValue(userCnp);
    q.addBindValue(kMaxPerUser - 1);
    q.exec();
    q.prepare(QStringLiteral("INSERT INTO LogonTokens (TokenDigest, CNP, C1, Issued) VALUES (?, ?, ?, ?)"));
    q.addBindValue(digest(token));
    q.addBindValue(userCnp);
    q.addBindValue(passwordHash);
    q.addBindValue(timeText(now()));
    // A token that was not stored is not handed out, since resolve would not know it.
    return q.exec() ? token : QString();
}

void LogonTokens::pruneExpired()
{
    QSqlQuery q(settings_.database());
    // Uses the same limit as resolve: a token issued 3601 days ago goes, one issued 3599 days ago
    // stays.
    q.prepare(QStringLiteral("DELETE FROM LogonTokens WHERE Issued < ?"));
    q.addBindValue(timeText(now().addDays(-kLifeDays)));
    q.exec();
}

void LogonTokens::prune()
{
    CoreLock::Guard lock;
    if (ensureTable())
        pruneExpired();
}

std::optional<LogonTokens::User> LogonTokens::resolve(const QString& token, const QString& login)
{
    if (!wellFormed(token))
        return std::nullopt;
    CoreLock::Guard lock;
    if (!ensureTable())
        return std::nullopt;
    QSqlQuery q(settings_.database());
    q.prepare(QStringLiteral("SELECT CNP, C1, Issued FROM LogonTokens WHERE TokenDigest = ?"));
    q.addBindValue(digest(token));
    if (!q.exec() || !q.next())
        return std::nullopt;
    const QString cnp = q.value(0).toString();
    const QString recordedHash = q.value(1).toString();
    const QDateTime issued = QDateTime::fromString(q.value(2).toString(), Qt::ISODate);
    // Ends the SELECT, so that no read of the table is open when forgetIt deletes from it.
    q.finish();

    auto forgetIt = [&]() -> std::optional<User> {
        QSqlQuery d(settings_.database());
        d.prepare(QStringLiteral("DELETE FROM LogonTokens WHERE TokenDigest = ?"));
        d.addBindValue(digest(token));
        d.exec();
        return std::nullopt;
    };
    // An issue time that cannot be parsed counts as expired.
    if (!issued.isValid() || issued.addDays(kLifeDays) < now())
        return forgetIt();

    QSqlDatabase db = phonebook_.connection();
    if (!db.isOpen())
        return std::nullopt;
    QSqlQuery u(db);
    u.prepare(QStringLiteral("SELECT C0, C1 FROM Users WHERE CNP = ?"));
    u.addBindValue(cnp);
    // A failed query says nothing about the user, so the token stays; only a query that ran and
    // found no row shows that the user is gone.
    if (!u.exec())
        return std::nullopt;
    if (!u.next())
        return forgetIt();
    User user{cnp, u.value(0).toString(), u.value(1).toString()};
    u.finish();
    if (user.login.compare(login, Qt::CaseInsensitive) != 0 || user.passwordHash != recordedHash)
        return forgetIt();
    return user;
}

void LogonTokens::forget(const QString& token)
{
    if (!wellFormed(token))
        return;
    CoreLock::Guard lock;
    if (!ensureTable())
        return;
    QSqlQuery q(settings_.database());
    q.prepare(QStringLiteral("DELETE FROM LogonTokens WHERE TokenDigest = ?"));
    q.addBindValue(digest(token));
    q.exec();
}

void LogonTokens::forgetUser(const QString& userCnp)
{
    CoreLock::Guard lock;
    if (!ensureTable())
        return;
    QSqlQuery q(settings_.database());
    q.prepare(QStringLiteral("DELETE FROM LogonTokens WHERE CNP = ?"));
    q.addBindValue(userCnp);
    q.exec();
}

// Gives 0 for an unreadable store as well as for an empty one, and includes expired tokens not yet
// pruned.
int LogonTokens::count()
{
    CoreLock::Guard lock;
    if (!ensureTable())
        return 0;
    QSqlQuery q(settings_.database());
    return q.exec(QStringLiteral("SELECT count(*) FROM LogonTokens")) && q.next() ? q.value(0).toInt() : 0;
}

// The returned object keeps references to the settings file and the phonebook, so it must not
// outlive them.
std::optional<LogonTokens> LogonTokenStore()
{
    TDataConnection* dc = DataConnection;
    if (!dc || !dc->AppStarted.load())
        return std::nullopt;
    return LogonTokens(dc->settingsFile(), dc->phonebook());
}

}  // namespace vandrel::core
