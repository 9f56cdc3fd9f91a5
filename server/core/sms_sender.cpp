// The SMS sender of the data module: pages queue gateway lines from their
// request threads; the sender timer on the main thread keeps the link to the
// gateway on 127.0.0.1 and writes one line per firing. Queued lines are kept
// in the settings file until they are handed to the gateway, so that a
// restart delivers what a stopped (or killed) service left. A gateway that
// takes a line and then hangs cannot be told from one that sent it: the
// line protocol has no answer.

#include "data_connection.h"

#include <QSqlQuery>

#include <optional>
#include <stdexcept>

namespace vandrel::core {

namespace {

// The gateway reads one line per message: a line break inside a value
// would start a new message.
QString withoutLineBreaks(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

// The number, user and password come before the message and are told apart
// by commas: a comma inside one of them would shift the gateway's fields
// (another account's name and password could ride in a number).
QString leadingField(const QString& value) { return withoutLineBreaks(value).remove(QLatin1Char(',')); }

bool ensureQueueTable(QSqlDatabase db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS SMSQueue (Id INTEGER PRIMARY KEY AUTOINCREMENT, Line TEXT NOT NULL)"));
}

// Removes a kept line from the settings file; row 0 was never kept.
void forgetQueuedSms(QSqlDatabase db, qint64 row)
{
    if (row == 0)
        return;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM SMSQueue WHERE Id = ?"));
    q.addBindValue(row);
    q.exec();
}

}  // namespace

void TDataConnection::LoadSmsQueue()
{
    CoreLock::Guard lock;
    SMSQueue.clear();
    QSqlDatabase db = settingsFile_->database();
    if (!ensureQueueTable(db))
        return;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT Id, Line FROM SMSQueue ORDER BY Id")))
        return;
    QList<qint64> unreadable;
    while (q.next()) {
        const qint64 row = q.value(0).toLongLong();
        // A line kept under another installation's key cannot be sent.
        if (const std::optional<QString> line = secrets_ ? secrets_->unprotect(q.value(1).toString()) : std::nullopt)
            SMSQueue.append({row, *line});
        else
            unreadable << row;
    }
    q.finish();
    for (const qint64 row : unreadable)
        forgetQueuedSms(db, row);
}

bool TDataConnection::TrimiteSMS(const QString& usrx, const QString& pswx, const QString& telx, const QString& mesx)
{
    const QString line = leadingField(telx) + QLatin1Char(',') + leadingField(usrx) + QLatin1Char(',') +
                         leadingField(pswx) + QLatin1Char(',') + withoutLineBreaks(mesx);
    {
        CoreLock::Guard lock;
        if (!settingsFile_ || SMSQueue.size() >= options_.maxQueuedSms)
            return false;
        // Kept before the page says "sent": a restart, even a crash, loses
        // nothing. The line holds the gateway password, so it is kept only
        // protected; without the key it waits in memory alone (row 0).
        qint64 row = 0;
        if (secrets_) {
            QSqlDatabase db = settingsFile_->database();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO SMSQueue (Line) VALUES (?)"));
            q.addBindValue(secrets_->protect(line));
            if (!ensureQueueTable(db) || !q.exec())
                return false;
            row = q.lastInsertId().toLongLong();
        }
        SMSQueue.append({row, line});
    }
    // The timer belongs to the main thread: the request thread only asks it
    // to look again soon.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (smsRunning_)
                TMCheck.start(options_.timings.smsBusy);
        },
        Qt::QueuedConnection);
    return true;
}

QStringList TDataConnection::smsQueue() const
{
    CoreLock::Guard lock;
    QStringList lines;
    for (const QueuedSms& q : SMSQueue)
        lines << q.line;
    return lines;
}

QString TDataConnection::smsLine(const QString& line) const
{
    return withoutLineBreaks(ConvertToString(line)) + QStringLiteral("\r\n");
}

void TDataConnection::TMCheckTimer()
{
    TMCheck.stop();
    if (SMSClient.SocketState() == net::ssConnected) {
        // A gateway that has not taken the last line yet gets no other: the
        // rest wait in the queue, not in the socket's buffer.
        std::optional<QueuedSms> head;
        if (SMSClient.PendingBytes(SMSClient.LocalSocket()) == 0) {
            CoreLock::Guard lock;
            if (!SMSQueue.isEmpty())
                head = SMSQueue.first();
        }
        if (head) {
            SMSClient.Write(smsLine(head->line));
            CoreLock::Guard lock;
            forgetQueuedSms(settingsFile_->database(), head->row);
            SMSQueue.removeFirst();  // only this timer takes lines out
        }
    } else {
        SMSClient.Close();
        SMSClient.Host = QStringLiteral("127.0.0.1");
        SMSClient.Port = SMSServerPort;
        try {
            SMSClient.Open();
        } catch (const std::invalid_argument&) {
            // a port setting that is no port: lines wait, as for a stopped gateway
        }
    }
    bool more = false;
    {
        CoreLock::Guard lock;
        more = !SMSQueue.isEmpty();
    }
    TMCheck.start(more ? options_.timings.smsBusy : options_.timings.smsIdle);
}

}  // namespace vandrel::core
