#pragma once

#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>

namespace vandrel::test {

// A loopback port that nothing listens on. It is taken below the system's
// ephemeral range: a port the system handed out and took back can go to any
// outgoing connection of a parallel test before the program under test binds
// it, while one below the range is only ever taken by an explicit bind.
inline int freePort()
{
    int ephemeralLow = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly)) {
        const int low = QString::fromLatin1(range.readAll()).simplified().section(QLatin1Char(' '), 0, 0).toInt();
        if (low > 2048)
            ephemeralLow = low;
    }
    const int first = ephemeralLow > 12000 ? 10000 : 1024;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int port = first + int(QRandomGenerator::global()->bounded(ephemeralLow - first));
        QTcpServer s;
        if (s.listen(QHostAddress::LocalHost, quint16(port)))
            return port;
    }
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

}  // namespace vandrel::test
