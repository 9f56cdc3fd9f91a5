#pragma once

#include <QString>
#include <QStringList>

namespace vandrel::telephony {

// The answer to one control-channel command.
struct ControlReply {
    bool reached = false;  // connected and read a complete reply
    bool ok = false;       // the reply ended with "OK"
    QStringList lines;     // data lines before the status line
    QString status;        // the status line: "OK ..." or "ERROR ..."
    QString error;         // why the channel was not reached
};

// Sends one command to a simulated exchange's control channel and waits for
// its reply (blocking; for tools and other processes).
ControlReply sendControlCommand(const QString& host, quint16 port, const QString& command, int timeoutMs = 10000);

}  // namespace vandrel::telephony
