/*
 * Sends one command over a connection of its own and gathers data lines until a status line, OK or
 * ERROR, ends the reply. One deadline covers connecting and reading together. A failure before the
 * status line leaves reached false and puts the reason in error.
 */
#include "control_client.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

namespace vandrel::telephony {

ControlReply sendControlCommand(const QString& host, quint16 port, const QString& command, int timeoutMs)
{
    ControlReply reply;
    const QDeadlineTimer deadline(timeoutMs);
    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) {
        reply.error = socket.errorString();
        return reply;
    }
    QString one = command;
    // A line end inside the command would make the channel see two commands: "LINES\nCALLS" is
    // sent as "LINES CALLS".
    one.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    socket.write((one + QLatin1Char('\n')).toUtf8());

    while (!deadline.hasExpired()) {
        while (socket.canReadLine()) {
            const QString line = QString::fromUtf8(socket.readLine()).chopped(1);
            if (line == QLatin1String("OK") || line.startsWith(QLatin1String("OK ")) ||
                line.startsWith(QLatin1String("ERROR"))) {
                reply.reached = true;
                reply.status = line;
                reply.ok = line.startsWith(QLatin1String("OK"));
                socket.disconnectFromHost();
                return reply;
            }
            reply.lines << line;
        }
        // Complete lines that came before the close have been read by now.
        if (socket.state() != QAbstractSocket::ConnectedState && socket.bytesAvailable() == 0)
            break;
        socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    reply.error = deadline.hasExpired() ? QStringLiteral("no reply in time") : QStringLiteral("the channel closed");
    return reply;
}

}  // namespace vandrel::telephony
