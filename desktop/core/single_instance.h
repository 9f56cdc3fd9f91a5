#pragma once

// One running copy of a desktop program per user. The running copy holds a
// lock file in the user's runtime folder, named by IDApp and NumeApp, and
// listens on a local socket whose name it writes beside the lock (where a
// registry value once held a window handle). A new copy that cannot take the
// lock reads that name and runs a short handshake with the running copy:
//   10 probe -> running copy: is a copy there?     11 answer: yes
//   12 probe -> running copy: confirm              13 answer: confirmed
//   14 probe -> running copy: another copy started, come to the front
// Taking the lock is atomic, so two copies started together cannot both run,
// and a lock left by a copy that crashed is taken over at once.

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace vandrel::desktop {

enum AppLinkCode { kAreYouThere = 10, kYes = 11, kConfirm = 12, kConfirmed = 13, kComeToFront = 14 };

// The folder of the lock and the socket: the user's runtime folder.
QString singleInstanceFolder();

class TAppDubluServer : public QObject {
    Q_OBJECT
public:
    explicit TAppDubluServer(QObject* parent = nullptr);
    ~TAppDubluServer() override;

    QString IDApp;
    QString NumeApp;
    // Where the lock and socket live; the runtime folder unless a test sets one.
    QString Folder = singleInstanceFolder();

    // The registered copy's address. Empty when NumeApp is empty; this copy's
    // own when it could take the lock (it is then registered and answering);
    // otherwise the running copy's, or empty when it has not written one yet.
    QString Verifica();
    // Registers this copy once: takes the lock if Verifica has not, and
    // answers probes. False when another live copy holds the lock.
    bool Start();
    bool started() const { return FPornit; }

    // This copy's own address (a socket path carrying the process id).
    QString AppHandle() const { return appHandle_; }

signals:
    // A probe sent code 14: restore the main window and bring it to the front.
    void comeToFront();

private:
    bool takeLock();
    QString basePath() const;
    void onConnection();

    bool FPornit = false;
    QString appHandle_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

class TAppDubluClient : public QObject {
    Q_OBJECT
public:
    explicit TAppDubluClient(QObject* parent = nullptr);
    ~TAppDubluClient() override;

    QString IDApp;
    QString NumeApp;

    // Begins the handshake with the copy at RHApp; HApp is this copy's own
    // registration, which answering itself is not a duplicate.
    void Start(const QString& RHApp, const QString& HApp);
    // Sends code 10 again.
    void Restart();

    bool dublat = false;      // another copy answered
    bool AppRaspuns = false;  // the handshake reached code 13
    QString RemAppHandle;
    QString ServerAppHandle;

signals:
    void OnDublura();

private:
    void send(int code);
    void onReadyRead();

    bool FPornit = false;
    QLocalSocket* socket_ = nullptr;
};

}  // namespace vandrel::desktop
