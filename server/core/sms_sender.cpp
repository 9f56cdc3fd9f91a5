// The SMS sender of the data module: pages queue gateway lines from their
// request threads; the sender timer on the main thread keeps the link to the
// gateway on 127.0.0.1 and writes one line per firing.

#include "data_connection.h"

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

}  // namespace

void TDataConnection::TrimiteSMS(const QString& usrx, const QString& pswx, const QString& telx, const QString& mesx)
{
    const QString line = leadingField(telx) + QLatin1Char(',') + leadingField(usrx) + QLatin1Char(',') +
                         leadingField(pswx) + QLatin1Char(',') + withoutLineBreaks(mesx);
    {
        CoreLock::Guard lock;
        SMSQueue.append(line);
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
}

QStringList TDataConnection::smsQueue() const
{
    CoreLock::Guard lock;
    return SMSQueue;
}

QString TDataConnection::smsLine(const QString& line) const
{
    return withoutLineBreaks(ConvertToString(line)) + QStringLiteral("\r\n");
}

void TDataConnection::TMCheckTimer()
{
    TMCheck.stop();
    if (SMSClient.SocketState() == ssConnected) {
        QString head;
        bool waiting = false;
        {
            CoreLock::Guard lock;
            waiting = !SMSQueue.isEmpty();
            if (waiting)
                head = SMSQueue.first();
        }
        if (waiting) {
            SMSClient.Write(smsLine(head));
            CoreLock::Guard lock;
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
