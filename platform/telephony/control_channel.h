#pragma once

// The simulated exchange's control channel: a line protocol on loopback for
// people (through the simexchange tool) to play the telephones and the
// outside world. One command per line; the reply is zero or more data lines
// followed by "OK" (with a result) or "ERROR" and the reason.
//
//   LINES                                   LINE <tab> device, extension, READY|NOT READY, calls, name
//   CALLS                                   CALL <tab> id, device, extension, state, origin, trunk,
//                                                caller number, caller name, called number, called name,
//                                                connected number, connected name
//   INCOMING <extension> <number> [name]    an outside caller rings the extension; OK <call id>
//   DIAL <extension> <number>               the extension's telephone dials; OK <call id>
//   ANSWER <call>   HANGUP <call>   DISCONNECT <call> (far end hangs up)   HOLD <call>   RETRIEVE <call>
//   READY <device> ON|OFF
//   HELP

#include "simulated_exchange.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

namespace vandrel::telephony {

class ControlChannel : public QObject {
    Q_OBJECT
public:
    explicit ControlChannel(SimulatedExchange& exchange, QObject* parent = nullptr);
    ~ControlChannel() override;

    // Listens on 127.0.0.1 only; port 0 takes a free one. Returns the bound
    // port, or 0 (with the reason in error) when it cannot listen.
    quint16 listen(quint16 port, QString* error = nullptr);
    quint16 port() const;

    // One command; the reply lines without line ends.
    QStringList execute(const QString& commandLine);

    static constexpr int kMaxLineBytes = 4096;

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket* socket);

    SimulatedExchange& exchange_;
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> pending_;
};

}  // namespace vandrel::telephony
