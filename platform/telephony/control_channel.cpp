/*
 * Serves text commands over TCP and has the simulated exchange carry them out. A new connection
 * gets an empty buffer in pending_; arriving bytes collect there until a line is complete, and
 * execute turns that line into a call on the exchange and the reply lines that are written back.
 * execute knows nothing of sockets, so it can also be called directly. Bad arguments and refusals
 * by the exchange both come as TelephonyError and end as one ERROR line. The exchange is held by
 * reference and must outlive the channel.
 */
#include "control_channel.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpSocket>

namespace vandrel::telephony {

namespace {

// A field of a listing line: tabs and line ends would break the record.
QString field(const QString& text)
{
    // Each such character becomes one blank, so a name with a tab in it still fills a single
    // column.
    QString s = text;
    for (QChar& c : s)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return s;
}

// Throws for a missing argument, for text that is no number and for zero or less; a missing one
// leaves ok false and so takes the same path. Whether such a call exists is left to the exchange.
int callId(const QStringList& args, int i)
{
    bool ok = false;
    const int id = i < args.size() ? args[i].toInt(&ok) : 0;
    if (!ok || id <= 0)
        throw TelephonyError("expected a call id");
    return id;
}

// Kept to one line, since it also ends the ERROR reply to an unknown command.
QString helpText()
{
    return QStringLiteral(
        "LINES | CALLS | INCOMING <extension> <number> [name] | DIAL <extension> <number> | ANSWER <call> | "
        "HANGUP <call> | DISCONNECT <call> | HOLD <call> | RETRIEVE <call> | READY <device> ON|OFF");
}

}  // namespace

ControlChannel::ControlChannel(SimulatedExchange& exchange, QObject* parent) : QObject(parent), exchange_(exchange)
{
    QObject::connect(&server_, &QTcpServer::newConnection, this, &ControlChannel::onNewConnection);
}

ControlChannel::~ControlChannel() = default;

quint16 ControlChannel::listen(quint16 port, QString* error)
{
    // The channel lets anyone who reaches it play every telephone, so it
    // never leaves this computer.
    if (!server_.listen(QHostAddress::LocalHost, port)) {
        if (error)
            *error = server_.errorString();
        // A bound port is not 0, so 0 can stand for failure even when the caller asked for port 0.
        return 0;
    }
    return server_.serverPort();
}

quint16 ControlChannel::port() const { return server_.isListening() ? server_.serverPort() : 0; }

void ControlChannel::onNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        // Sockets start as children of server_. Left there, they would be deleted after pending_,
        // and their disconnected signal would reach a destroyed hash. As children of the channel
        // they go last, once its connections are cut.
        socket->setParent(this);
        pending_.insert(socket, {});
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            // Deleted later because the socket is still emitting its signal at this point.
            socket->deleteLater();
        });
    }
}

void ControlChannel::onReadyRead(QTcpSocket* socket)
{
    // TCP keeps no line borders: a read may bring half a command or several. Of "LINES\nCAL" the
    // first line runs at once and "CAL" waits here for the rest.
    QByteArray& buffer = pending_[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0)
            break;
        // Trimming also removes the carriage return of clients that end lines with "\r\n".
        const QString line = QString::fromUtf8(buffer.left(end)).trimmed();
        buffer.remove(0, end + 1);
        // A blank line gets no reply here, whereas execute called directly answers it with an
        // error.
        if (line.isEmpty())
            continue;
        socket->write((execute(line).join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    // By now the buffer holds just the unfinished line, so many short commands arriving together
    // do not count against the limit, but 5000 bytes without a line end do.
    if (buffer.size() > kMaxLineBytes) {
        socket->write("ERROR line too long\n");
        socket->disconnectFromHost();
        buffer.clear();
    }
}

QStringList ControlChannel::execute(const QString& commandLine)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QString line = commandLine.trimmed();
    QStringList args = line.split(blanks, Qt::SkipEmptyParts);
    if (args.isEmpty())
        return {QStringLiteral("ERROR empty command")};
    // The verb may be typed in any case; extensions and numbers are passed on as typed.
    const QString verb = args.takeFirst().toUpper();
    QStringList out;
    try {
        if (verb == QLatin1String("HELP")) {
            out << QStringLiteral("OK ") + helpText();
        } else if (verb == QLatin1String("LINES")) {
            for (const auto& l : exchange_.lines())
                out << QStringList{QStringLiteral("LINE"), QString::number(l.device), field(l.extension),
                                   l.ready ? QStringLiteral("READY") : QStringLiteral("NOT READY"),
                                   QString::number(l.calls), field(l.name)}
                           .join(QLatin1Char('\t'));
            // With no lines to list, the reply is this OK alone.
            out << QStringLiteral("OK");
        } else if (verb == QLatin1String("CALLS")) {
            for (const auto& c : exchange_.calls())
                out << QStringList{QStringLiteral("CALL"), QString::number(c.id), QString::number(c.device),
                                   field(c.extension), callStateName(c.state), callOriginName(c.origin),
                                   QString::number(c.trunk), field(c.callerNumber), field(c.callerName),
                                   field(c.calledNumber), field(c.calledName), field(c.connectedNumber),
                                   field(c.connectedName)}
                           .join(QLatin1Char('\t'));
            out << QStringLiteral("OK");
        } else if (verb == QLatin1String("INCOMING")) {
            if (args.size() < 2)
                throw TelephonyError("usage: INCOMING <extension> <number> [name]");
            // The name is the rest of the line, blanks included.
            static const QRegularExpression head(QStringLiteral("^\\S+\\s+\\S+\\s+\\S+\\s*"));
            // Cut from the line and not joined from args, which have lost their spacing: "INCOMING
            // 201 5550100 Front  Desk" keeps both blanks in the name.
            const QString name = line.mid(head.match(line).capturedLength()).trimmed();
            out << QStringLiteral("OK %1").arg(exchange_.placeIncomingCall(args[0], args[1], args.size() > 2 ? name : QString()));
        } else if (verb == QLatin1String("DIAL")) {
            // Blanks within the number are refused: "DIAL 201 555 0100" has three arguments.
            if (args.size() != 2)
                throw TelephonyError("usage: DIAL <extension> <number>");
            out << QStringLiteral("OK %1").arg(exchange_.dial(args[0], args[1]));
        } else if (verb == QLatin1String("ANSWER")) {
            exchange_.answer(callId(args, 0));
            out << QStringLiteral("OK");
        } else if (verb == QLatin1String("HANGUP")) {
            exchange_.hangUp(callId(args, 0));
            out << QStringLiteral("OK");
        } else if (verb == QLatin1String("DISCONNECT")) {
            exchange_.disconnect(callId(args, 0));
            out << QStringLiteral("OK");
        } else if (verb == QLatin1String("HOLD")) {
            exchange_.hold(callId(args, 0));
            out << QStringLiteral("OK");
        } else if (verb == QLatin1String("RETRIEVE")) {
            exchange_.retrieve(callId(args, 0));
            out << QStringLiteral("OK");
        } else if (verb == QLatin1String("READY")) {
            bool ok = false;
            // value() gives an empty string for a missing argument, so a short command also ends
            // in the usage error. The device number itself is judged by the exchange.
            const int device = args.value(0).toInt(&ok);
            const QString onOff = args.value(1).toUpper();
            if (!ok || (onOff != QLatin1String("ON") && onOff != QLatin1String("OFF")))
                throw TelephonyError("usage: READY <device> ON|OFF");
            exchange_.setLineReady(device, onOff == QLatin1String("ON"));
            out << QStringLiteral("OK");
        } else {
            out << QStringLiteral("ERROR unknown command %1; %2").arg(field(verb), helpText());
        }
    } catch (const TelephonyError& e) {
        // Drops any lines gathered before the throw, so a failed command gives exactly one line.
        // field keeps a message with line ends from spilling into the next reply.
        out.clear();
        out << QStringLiteral("ERROR ") + field(QString::fromStdString(e.what()));
    }
    return out;
}

}  // namespace vandrel::telephony
