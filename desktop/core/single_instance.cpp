/*
 * Lets the first copy of a program register itself and lets later copies find and call it. On the
 * server side Verifica and Start both go through takeLock, which takes the lock, listens and then
 * publishes the address. On the client side Start sends the first code, and onReadyRead answers
 * each reply with the next one until the running copy has been told to come forward. Both sides
 * exchange decimal codes, one to a line, through sendLine and readCodes.
 */
#include "single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace vandrel::desktop {

namespace {

// Keeps separators and other special characters out of the file names; "My App" and "My-App" both
// become "My_App" and so count as the same name.
QString plainName(const QString& s)
{
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9]"));
    return QString(s).replace(other, QStringLiteral("_"));
}

void sendLine(QLocalSocket* socket, int code)
{
    // A code for a socket that is not connected is dropped without notice.
    if (socket && socket->state() == QLocalSocket::ConnectedState) {
        socket->write(QByteArray::number(code) + '\n');
        socket->flush();
    }
}

// Reads the complete lines a socket holds and hands each code to handle.
template <typename Handle>
void readCodes(QLocalSocket* socket, Handle handle)
{
    // An incomplete line stays buffered until more data arrives.
    while (socket->canReadLine()) {
        bool ok = false;
        const int code = socket->readLine().trimmed().toInt(&ok);
        if (ok)
            handle(code);
    }
    // A peer that sends anything but short lines is dropped.
    if (socket->bytesAvailable() > 64)
        socket->abort();
}

}  // namespace

QString singleInstanceFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

TAppDubluServer::TAppDubluServer(QObject* parent) : QObject(parent) {}

TAppDubluServer::~TAppDubluServer()
{
    if (server_)
        server_->close();
    if (lock_ && lock_->isLocked()) {
        // The address goes while the lock is still held; after unlock another copy may have
        // written its own, which this would delete.
        QFile::remove(basePath() + QStringLiteral(".address"));
        lock_->unlock();
    }
    if (!appHandle_.isEmpty())
        QLocalServer::removeServer(appHandle_);
}

QString TAppDubluServer::basePath() const
{
    return QDir(Folder).filePath(QStringLiteral("vandrel-%1-%2").arg(plainName(IDApp), plainName(NumeApp)));
}

bool TAppDubluServer::takeLock()
{
    // Makes a repeated call harmless, so Start can follow a successful Verifica without
    // registering twice.
    if (lock_ && lock_->isLocked())
        return true;
    QDir().mkpath(Folder);
    lock_ = std::make_unique<QLockFile>(basePath() + QStringLiteral(".lock"));
    // Only a lock whose process is gone is stale, however old it is.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(0))
        return false;
    appHandle_ = basePath() + QStringLiteral("-%1.socket").arg(QCoreApplication::applicationPid());
    // Clears a socket file left by an earlier process with the same id, which would make listen
    // fail on Unix.
    QLocalServer::removeServer(appHandle_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &TAppDubluServer::onConnection);
    if (!server_->listen(appHandle_)) {
        lock_->unlock();
        return false;
    }
    // Written once the socket is listening, and put in place whole by commit, so a reader does not
    // find half an address.
    QSaveFile address(basePath() + QStringLiteral(".address"));
    if (address.open(QIODevice::WriteOnly)) {
        address.write(appHandle_.toUtf8());
        address.commit();
    }
    return true;
}

QString TAppDubluServer::Verifica()
{
    if (NumeApp.isEmpty())
        return QString();
    if (takeLock())
        return appHandle_;
    QFile address(basePath() + QStringLiteral(".address"));
    if (!address.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(address.read(4096)).trimmed();
}

bool TAppDubluServer::Start()
{
    if (FPornit)
        return true;
    if (!takeLock())
        return false;
    FPornit = true;
    return true;
}

void TAppDubluServer::onConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            readCodes(socket, [&](int code) {
                if (code == kAreYouThere)
                    sendLine(socket, kYes);
                else if (code == kConfirm)
                    sendLine(socket, kConfirmed);
                else if (code == kComeToFront)
                    emit comeToFront();
            });
        });
    }
}

TAppDubluClient::TAppDubluClient(QObject* parent) : QObject(parent) {}

TAppDubluClient::~TAppDubluClient()
{
    if (socket_)
        socket_->abort();
}

void TAppDubluClient::Start(const QString& RHApp, const QString& HApp)
{
    // Both are set before sending: send connects to RemAppHandle, and the replies are judged by
    // comparing the two.
    ServerAppHandle = HApp;
    RemAppHandle = RHApp;
    if (!RHApp.isEmpty())
        send(kAreYouThere);
    FPornit = true;
}

void TAppDubluClient::Restart()
{
    if (!RemAppHandle.isEmpty())
        send(kAreYouThere);
}

void TAppDubluClient::send(int code)
{
    if (!socket_) {
        socket_ = new QLocalSocket(this);
        connect(socket_, &QLocalSocket::readyRead, this, &TAppDubluClient::onReadyRead);
    }
    if (socket_->state() == QLocalSocket::ConnectedState) {
        sendLine(socket_, code);
        return;
    }
    // A copy that is not (yet) listening gets the code at the next re-send.
    socket_->abort();
    // Blocks the caller for up to a second; if no connection comes about, the code is not queued.
    socket_->connectToServer(RemAppHandle);
    if (socket_->waitForConnected(1000))
        sendLine(socket_, code);
}

void TAppDubluClient::onReadyRead()
{
    readCodes(socket_, [this](int code) {
        if (code == kYes) {
            sendLine(socket_, kConfirm);
        } else if (code == kConfirmed) {
            // Re-sent probes bring more answers; the copy is raised once.
            if (RemAppHandle != ServerAppHandle && !dublat) {
                sendLine(socket_, kComeToFront);
                // Set before the signal, so a slot that reads dublat already finds it true.
                dublat = true;
                emit OnDublura();
            }
            // Also set when this copy has answered itself, so it does not prove a duplicate;
            // dublat does.
            AppRaspuns = true;
        }
    });
}

}  // namespace vandrel::desktop
