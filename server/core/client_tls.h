#pragma once

#include "web_listener_settings.h"

#include <QObject>
#include <QSslSocket>
#include <QStringDecoder>

#include <functional>
#include <memory>

class QSslConfiguration;

namespace vandrel::core {

// A desktop client that logs on over TLS: the connection that the logon
// server accepted, taken over after its first bytes showed a TLS hello. The
// scrambled protocol runs unchanged inside. Used on the main thread only.
class TlsClientLink : public QObject {
    Q_OBJECT
public:
    // The server side of the logon TLS: the web server's certificate, key
    // and root certificate. Null when they cannot be loaded.
    static std::unique_ptr<QSslConfiguration> serverConfiguration(const WebListenerSettings& files);

    // maxUnsent: bytes the peer may leave unread; past them the link ends.
    TlsClientLink(int socket, const QSslConfiguration& configuration, qsizetype maxUnsent, QObject* parent = nullptr);

    // Takes the socket over and starts the handshake; false (socket closed)
    // when it cannot.
    bool start();
    void send(const QString& text);
    // Ends the connection at once, without onClosed.
    void close();
    int socket() const { return socket_; }

    // Decrypted text as it arrives, and the end of the connection.
    std::function<void(int socket, const QString& text)> onText;
    std::function<void(int socket)> onClosed;

private:
    void readAll();

    void end();

    int socket_;
    qsizetype maxUnsent_;
    QSslSocket ssl_;
    QStringDecoder decoder_{QStringDecoder::Utf8};
    bool closed_ = false;
};

}  // namespace vandrel::core
