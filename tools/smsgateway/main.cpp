// smsgateway [--port PORT]: listens on 127.0.0.1 (port 3000 by default, the
// server's default "SMS Server port") and prints each gateway line that the
// server writes, "number,user,password,message", with the password hidden.
// Nothing is sent anywhere.

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdio>

namespace {

// The password is the third field; the message may hold commas itself.
QString printable(const QString& line)
{
    // A comma in the message only yields more fields, and the join puts it back: "40,u,p,a,b"
    // becomes "40,u,***,a,b".
    QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() >= 4)
        fields[2] = QStringLiteral("***");
    return fields.join(QLatin1Char(','));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("smsgateway"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Prints the SMS lines that the Vandrel server hands over."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (3000)."),
                                        QStringLiteral("PORT"), QStringLiteral("3000"));
    parser.addOption(portOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // Port 0 is accepted and lets the system choose a free port, which is why the line printed
    // below asks the server for its actual port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "smsgateway: --port needs a port number\n");
        return 2;
    }
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, quint16(port))) {
        std::fprintf(stderr, "smsgateway: cannot listen on 127.0.0.1:%u: %s\n", port,
                     qPrintable(server.errorString()));
        return 1;
    }
    std::printf("smsgateway: listening on 127.0.0.1:%u\n", unsigned(server.serverPort()));
    // Output to a pipe is buffered in blocks, so without the flush a program waiting for this line
    // might not see it.
    std::fflush(stdout);

    // TCP keeps no line boundaries, so each connection collects its bytes here until a line is
    // complete.
    QHash<QTcpSocket*, QByteArray> pending;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // One signal may stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [&pending, socket] {
                QByteArray& buffer = pending[socket];
                buffer += socket->readAll();
                qsizetype end;
                // One read may hold several lines or part of one: "40,u,p,hi\r\n41,u" prints the
                // first and keeps "41,u" for the next read.
                while ((end = buffer.indexOf("\r\n")) >= 0) {
                    std::printf("SMS %s\n", qPrintable(printable(QString::fromUtf8(buffer.left(end)))));
                    buffer.remove(0, end + 2);
                }
                std::fflush(stdout);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [&pending, socket] {
                pending.remove(socket);
                // Deleted later because this runs inside a signal of the socket itself. Its buffer
                // goes first, along with any unfinished line.
                socket->deleteLater();
            });
        }
    });
    return app.exec();
}
