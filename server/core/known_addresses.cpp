/*
 * Loads the known logon addresses from the settings file into the throttle and has the throttle's
 * later changes written back. Times are stored by the wall clock but handed over as ages, since
 * the throttle counts on a clock of its own.
 */
#include "known_addresses.h"

#include "settings_file.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

namespace vandrel::core {

namespace {

bool ensureTable(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS LogonKnownAddresses (Login TEXT NOT NULL, "
                                 "Address TEXT NOT NULL, LastLogon INTEGER NOT NULL, PRIMARY KEY (Login, Address))"));
}

}  // namespace

void keepKnownAddresses(LogonThrottle& throttle, const QString& settingsPath, std::function<std::int64_t()> wallClock)
{
    if (!wallClock)
        wallClock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    // Its own connections: the throttle tells it from whichever thread logs
    // someone on, with or without the core lock.
    const auto file = std::make_shared<SettingsFile>(settingsPath);

    // Stays empty when the table cannot be made or read; the throttle then starts without known
    // addresses.
    QList<LogonThrottle::KnownAddress> known;
    if (QSqlDatabase db = file->database(); ensureTable(db)) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("SELECT Login, Address, LastLogon FROM LogonKnownAddresses"))) {
            const std::int64_t now = wallClock();
            // A clock set back since makes a logon recent, not one of the future.
            while (q.next())
                known.append({q.value(0).toString(), q.value(1).toString(), std::max<std::int64_t>(0, now - q.value(2).toLongLong())});
        }
    }

    LogonThrottle::Keeper keeper;
    // The lambda shares ownership of the file, which so lives as long as the keeper. The
    // connection is asked for at each call, as Qt allows its use only in the thread that opened
    // it.
    keeper.kept = [file, wallClock](const QString& login, const QString& address) {
        QSqlQuery q(file->database());
        // The primary key makes a repeated logon replace its row with the new time.
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO LogonKnownAddresses (Login, Address, LastLogon) VALUES (?, ?, ?)"));
        q.addBindValue(login);
        q.addBindValue(address);
        q.addBindValue(qint64(wallClock()));
        q.exec();
    };
    keeper.forgotten = [file](const QString& login, const QString& address) {
        QSqlQuery q(file->database());
        q.prepare(QStringLiteral("DELETE FROM LogonKnownAddresses WHERE Login = ? AND Address = ?"));
        q.addBindValue(login);
        q.addBindValue(address);
        q.exec();
    };
    // Comes before restoreKnown, so that addresses dropped during the restore are deleted from the
    // table too.
    throttle.setKeeper(std::move(keeper));
    throttle.restoreKnown(std::move(known));
}

}  // namespace vandrel::core
