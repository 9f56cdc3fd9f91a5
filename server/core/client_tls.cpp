/*
 * Builds the server's TLS settings from PEM files and runs one accepted socket as an encrypted
 * text link. After start() hands the descriptor to the Qt socket, decrypted bytes pass through
 * readAll() to onText, and send() writes UTF-8 the other way. A disconnect or an overfull write
 * buffer leads to end(), which reports through onClosed; closed_ keeps that to one report and
 * silences it after close().
 */
#include "client_tls.h"

#include "handler_guard.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <unistd.h>

namespace vandrel::core {

std::unique_ptr<QSslConfiguration> TlsClientLink::serverConfiguration(const WebListenerSettings& files)
{
    if (!QSslSocket::supportsSsl())
        return nullptr;
    QList<QSslCertificate> chain = QSslCertificate::fromPath(files.certFile, QSsl::Pem);
    if (chain.isEmpty())
        return nullptr;
    for (const QSslCertificate& root : QSslCertificate::fromPath(files.rootFile, QSsl::Pem))
        if (!chain.contains(root))
            chain.append(root);
    QFile keyFile(files.keyFile);
    if (!keyFile.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray pem = keyFile.readAll();
    QSslKey key;
    // Qt wants the algorithm named before it parses a key, so the candidates are tried until one
    // gives a key: an EC key fails as RSA and loads on the second round. A wrong password for an
    // encrypted key leaves all three null.
    for (QSsl::KeyAlgorithm algorithm : {QSsl::Rsa, QSsl::Ec, QSsl::Dsa}) {
        key = QSslKey(pem, algorithm, QSsl::Pem, QSsl::PrivateKey, files.certificatePassword.toUtf8());
        if (!key.isNull())
            break;
    }
    if (key.isNull())
        return nullptr;
    auto configuration = std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration());
    configuration->setLocalCertificateChain(chain);
    configuration->setPrivateKey(key);
    configuration->setPeerVerifyMode(QSslSocket::VerifyNone);
    configuration->setProtocol(QSsl::TlsV1_2OrLater);
    return configuration;
}

TlsClientLink::TlsClientLink(int socket, const QSslConfiguration& configuration, qsizetype maxUnsent, QObject* parent)
    : QObject(parent), socket_(socket), maxUnsent_(maxUnsent), ssl_(this)
{
    ssl_.setSslConfiguration(configuration);
    connect(&ssl_, &QSslSocket::readyRead, this,
            [this] { RunHandler(QStringLiteral("ClientServer TLS"), [this] { readAll(); }); });
    connect(&ssl_, &QSslSocket::disconnected, this,
            [this] { RunHandler(QStringLiteral("ClientServer TLS"), [this] { end(); }); });
    // A failed handshake or a broken connection ends the link.
    connect(&ssl_, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (ssl_.state() != QAbstractSocket::UnconnectedState)
            ssl_.abort();
    });
    connect(&ssl_, qOverload<const QList<QSslError>&>(&QSslSocket::sslErrors), this,
            [this](const QList<QSslError>&) { ssl_.abort(); });
}

bool TlsClientLink::start()
{
    // Until this succeeds the descriptor is not Qt's, so the failing branch must close it itself.
    if (!ssl_.setSocketDescriptor(qintptr(socket_), QAbstractSocket::ConnectedState, QIODevice::ReadWrite)) {
        ::close(socket_);
        return false;
    }
    ssl_.startServerEncryption();
    return true;
}

void TlsClientLink::send(const QString& text)
{
    if (ssl_.state() != QAbstractSocket::ConnectedState || closed_)
        return;
    const QByteArray bytes = text.toUtf8();
    // With maxUnsent_ 100 and 90 bytes waiting, a text of 11 bytes ends the link unsent, while 10
    // still go. Zero or less sets no limit.
    if (maxUnsent_ > 0 && ssl_.bytesToWrite() + bytes.size() > maxUnsent_) {
        // The peer does not read its answers.
        ssl_.abort();
        end();
        return;
    }
    ssl_.write(bytes);
}

void TlsClientLink::close()
{
    // Set before abort(), whose disconnected signal would otherwise run end() and call onClosed.
    closed_ = true;
    ssl_.abort();
}

void TlsClientLink::end()
{
    if (closed_)
        return;
    closed_ = true;
    if (onClosed)
        onClosed(socket_);
}

void TlsClientLink::readAll()
{
    const QByteArray bytes = ssl_.readAll();
    if (bytes.isEmpty() || !onText)
        return;
    // The decoder keeps state between calls: a character whose UTF-8 bytes are split over two
    // reads comes out whole with the second.
    onText(socket_, decoder_.decode(bytes));
}

}  // namespace vandrel::core
