#pragma once

// The data module: the server's configuration, its settings file and its one
// phonebook database, the interface texts, caller-name lookup, the
// desktop-client logon server and the SMS sender.
//
// This header is the contract the other server parts build on.

#include "core_lock.h"
#include "db/phonebook_database.h"
#include "install_config.h"
#include "interface_texts.h"
#include "logon_throttle.h"
#include "retea.h"
#include "secrets.h"
#include "settings_file.h"
#include "settings_store.h"
#include "web_listener_settings.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

class QSslConfiguration;

namespace vandrel::core {

class TlsClientLink;

// One database operation: holds the core lock for its whole life and gives
// the calling thread's phonebook connection, checked first: one that a
// restarted database server closed is replaced before anything is sent on
// it. A read that fails because the connection went away meanwhile runs once
// more on a new connection (never inside a transaction; a write is not run
// again, since it may have been applied). A statement that still fails that
// way drops its connection when the operation ends, so that the next
// operation reconnects. Never create one while this thread holds the core
// lock.
class DbOperation {
public:
    // database may be null (not started yet); connected is AppStarted.
    DbOperation(db::PhonebookDatabase* database, bool connected);
    // A read that does not wait behind other users: the thread's own
    // connection (WAL on SQLite) lets reads run side by side with each other
    // and with the one writer, so the core lock is not taken. keep holds the
    // database object in place while the read lives. A read may be made while
    // this thread holds the core lock.
    struct Reading {
        std::shared_lock<std::shared_mutex> keep;
    };
    DbOperation(db::PhonebookDatabase* database, bool connected, Reading reading);
    ~DbOperation();
    DbOperation(const DbOperation&) = delete;
    DbOperation& operator=(const DbOperation&) = delete;

    // False when the phonebook database is not connected yet or cannot be opened.
    bool ok() const { return db_.isOpen(); }
    QSqlDatabase& db() { return db_; }
    const db::SqlDialect& dialect() const;
    // Whether the phonebook's substring index may narrow filters.
    bool searchIndexed() const { return database_ && database_->searchIndexed(); }
    QSqlQuery query() const { return QSqlQuery(db_); }
    // A statement kept prepared on this connection; null when it does not
    // prepare. Run it with execPrepared, which may replace it.
    QSqlQuery* prepared(const QString& sql) const { return database_ ? database_->prepared(db_, sql) : nullptr; }
    // This connection's identity among all the process's connections; 0 when unknown.
    quint64 connectionIdentity() const { return database_ ? database_->connectionIdentity(db_) : 0; }

    // Runs a prepared query of the caller's own (not one of prepared()'s);
    // on failure notes a lost connection, and runs a read once more on a
    // new connection. Returns the query's success; q then holds the results.
    bool exec(QSqlQuery& q);
    // The same for a statement text without values.
    bool exec(QSqlQuery& q, const QString& sql);
    // Runs the statement kept prepared for sql with values, in the same
    // way; the statement with its results, or null when it failed.
    QSqlQuery* execPrepared(const QString& sql, const QVariantList& values);

private:
    void noteFailure(const QSqlQuery& q);
    // After a failure: whether sql may run again, on the new connection
    // opened in place of the lost one.
    bool reconnectToRetry(const QString& sql, bool inTransaction);

    std::optional<CoreLock::Guard> guard_;
    std::shared_lock<std::shared_mutex> keep_;
    db::PhonebookDatabase* database_;
    QSqlDatabase db_;
    bool lost_ = false;
};

// Timer intervals of the data module, in milliseconds. The defaults are the
// service's; tests shorten them.
struct DataModuleTimings {
    int connectFirst = 1000;    // first database connection attempt after StartApp
    int connectRetry = 30000;   // later attempts
    int clientsCheck = 30000;   // desktop-client partial-message check and listener reopen
    int clientIdle = 20000;     // a partial client message older than this is dropped
    int smsBusy = 1000;         // sender period while lines wait
    int smsIdle = 30000;        // sender period with an empty queue
    int clientIdleClose = 60000;  // a desktop-client connection silent this long is closed
};

// What one peer, and all of them, may hold of the desktop-client logon
// server. A logon is one short exchange, so these leave room for a whole
// office logging on at once.
struct ClientLimits {
    int maxClients = 512;            // past it the longest silent connection makes room
    int maxClientsPerAddress = 32;   // past it a new connection from that address is closed
    qsizetype maxUnreadReplies = 256 * 1024;  // bytes; a peer that leaves more unread is dropped
};

struct DataModuleOptions {
    DataModuleTimings timings;
    ClientLimits clientLimits;
    // SMS lines that may wait for the gateway; past them a page's SMS is refused.
    int maxQueuedSms = 1000;
    // The phonebook database on a database server.
    QString databaseName = QLatin1String(db::kPhonebookDatabaseName);
};

class TDataConnection : public QObject {
    Q_OBJECT
public:
    // Process-wide values, set to their defaults on creation and read from
    // the settings by StartApp. Written only on the main thread before the
    // web server starts, except AppStarted.
    QString AppFolder;   // ends with "/"
    QString DataFolder;  // AppFolder + "Data/"
    std::atomic<bool> AppStarted{false};
    int DefaultLanguage = 1;
    QString UnicodeChars;
    QString AsciiChars;
    QString TrunkAccessCode = QStringLiteral("0");
    int ExtensionsLength = 6;
    int HTTPPort = 8080;
    int HTTPSPort = 8090;
    QString SMSServerPort = QStringLiteral("3000");
    bool ForceSSL = false;
    bool UseOwnCertificate = false;
    QString CertificatePassword;
    bool HTTPSAvailable = true;
    int SQLConnectFailures = 0;
    // List n holds the lines of text ID n, one per language.
    TTextTable TextTable;
    // What UpdateInfo decided for the web server's listeners.
    WebListenerSettings WebListener;

    // Components, all used on the main thread only.
    QTimer TMstart;         // database connection attempts
    net::TNetServer ClientServer;  // desktop-client logon server
    QTimer TMCheckClients;  // its idle check and reopen
    net::TNetClient SMSClient;   // SMS gateway link
    QTimer TMCheck;         // SMS sender

    // DataModuleCreate.
    explicit TDataConnection(QObject* parent = nullptr, DataModuleOptions options = {});
    // DataModuleDestroy.
    ~TDataConnection() override;

    // Reads the installation configuration, opens the settings file in
    // AppFolder + "Data/", reads settings and texts, decides the web
    // listeners (UpdateInfo) and arms the connection timer. appFolder may
    // end with "/" or not.
    void StartApp(const QString& appFolder);
    // The ordered stop: timers off, sockets closed, databases closed.
    void Shutdown();

    // Settings readers: the value of key sxn (any case), or sxr when there
    // is none. Before StartApp, text readers give "" and the others sxr.
    int GetParam_Integer(const QString& sxn, int sxr);
    QString GetParam_String(const QString& sxn, const QString& sxr);
    bool GetParam_Boolean(const QString& sxn, bool sxr);
    QString GetParam_Memo(const QString& sxn, const QString& sxr);

    void UpdateInfo();

    // One database operation on the calling thread's connection (see
    // DbOperation); not ok until the connection timer has connected.
    DbOperation database() { return DbOperation(phonebook_.get(), AppStarted.load()); }
    // A phonebook read that does not take the core lock (see DbOperation).
    DbOperation reading()
    {
        std::shared_lock keep(phonebookInUse_);
        return DbOperation(phonebook_.get(), AppStarted.load(), DbOperation::Reading{std::move(keep)});
    }
    // Both exist from StartApp on.
    db::PhonebookDatabase& phonebook() { return *phonebook_; }
    SettingsFile& settingsFile() { return *settingsFile_; }
    const std::optional<InstallConfig>& installConfig() const { return installConfig_; }
    // Protection of stored credentials; nullopt when the key file is unusable.
    const std::optional<SecretBox>& secrets() const { return secrets_; }

    // The throttle of every logon this server checks.
    LogonThrottle& logonThrottle() { return logonThrottle_; }

    // The Users rows this server changed or deleted: each change raises the
    // row's revision, and every live session of that user looks at its row
    // again at its next request. Any thread, without the core lock.
    void UserChanged(const QString& cnp);
    quint64 UserRevision(const QString& cnp) const;

    // Shared helpers of the server.
    QString CodRec() const;
    QString ConvertToString(const QString& sx) const;
    static QString substr(int a, const QString& b);
    QString SchimbaLimba_logon(int ix1, int ix2, bool bx) const;

    // The name of the first contact whose phone, mobile or fax column equals
    // sx: the internal phonebook, then (for more than 5 characters) the
    // personal phonebook of ownerCnp and the common one. Personal contacts
    // are private: only the user whose line it is, and who looks at it, may
    // see one by name (an empty owner looks in no personal phonebook).
    // Takes the core lock.
    QString CautaNume(const QString& sx, const QString& ownerCnp);
    // Rights 4 to 10 of a rights record as seven "1"/"0" characters.
    static QString CitesteSetariAdv(const QString& sx);
    static bool VerificareUserRestrictionat(const QString& sx);

    // Queues one gateway line; any thread, without the core lock held. The
    // line is kept in the settings file (table "SMSQueue") before this
    // returns, so that a restart of the service delivers it; false, with
    // nothing queued, when the queue is full or the line cannot be kept.
    bool TrimiteSMS(const QString& usrx, const QString& pswx, const QString& telx, const QString& mesx);
    // Lines waiting for the gateway (takes the core lock).
    QStringList smsQueue() const;

    // The desktop-client table, for diagnostics: rows, and the buffered text
    // of one connection (-1 when it has no row).
    int clientCount() const { return int(clients_.size()); }
    qsizetype clientBufferLength(int socket) const;

    // A partial desktop-client message never grows beyond this.
    static constexpr qsizetype kMaxClientBuffer = 64 * 1024;

public slots:
    void TMstartTimer();
    void TMCheckClientsTimer();
    void TMCheckTimer();

private:
    struct ClientRow {
        QString buffer;       // received, not yet ended by "#"
        QString socket;       // the connection's socket, decimal
        quint32 lastActivity = 0;
        bool seenData = false;
        QString address;       // the peer's
        quint32 lastHeard = 0;  // accepted or last data, for the idle close
    };

    bool readSettingsAndTexts();
    void LoadTexts();
    db::PhonebookParams connectionParams(QString* serverSetting);
    bool connectOnce();
    void connected();

    // The desktop-client logon server.
    void ClientServerAccept(QObject* Sender, int Socket);
    void ClientServerData(QObject* Sender, int Socket);
    void ClientServerClose(QObject* Sender, int Socket);
    int clientRow(int socket) const;
    // Closes the connection of a row (plain or TLS) and forgets the row.
    void dropClient(int row);
    // Closes the connections silent for clientIdleClose and waits for the
    // next one to fall silent that long.
    void closeSilentClients();
    void handleClientText(int socket, const QString& data, bool secure, const std::function<void(const QString&)>& send);
    QString answerRequest(const QString& request, bool secure, const QString& address);
    bool startTls(int socket);
    void tlsClosed(int socket);
    void closeTlsLinks();

    QString smsLine(const QString& line) const;
    // The lines a stopped service left in the settings file.
    void LoadSmsQueue();

    DataModuleOptions options_;
    std::unique_ptr<SettingsFile> settingsFile_;
    std::unique_ptr<SettingsStore> store_;
    std::optional<InstallConfig> installConfig_;
    std::optional<SecretBox> secrets_;
    // Made by StartApp: the engine follows the database server setting.
    std::unique_ptr<db::PhonebookDatabase> phonebook_;
    // Held shared by reads, which run without the core lock, and exclusively
    // while phonebook_ is replaced.
    std::shared_mutex phonebookInUse_;
    db::PhonebookParams params_;
    QString serverSetting_;  // "IP SQL Server" as params_ were made from it
    QString connectProblem_;   // why the last attempt failed
    QString reportedProblem_;  // what was said about it on stderr

    LogonThrottle logonThrottle_;
    mutable std::mutex userRevisionsMutex_;
    QHash<QString, quint64> userRevisions_;
    std::vector<ClientRow> clients_;
    QTimer silentClients_;  // closeSilentClients, at the next connection's deadline
    std::unique_ptr<QSslConfiguration> tls_;
    std::map<int, TlsClientLink*> tlsLinks_;

    // Lines in the order queued, each with its row in the settings file.
    struct QueuedSms {
        qint64 row;
        QString line;
    };
    QList<QueuedSms> SMSQueue;  // guarded by the core lock
    bool smsRunning_ = false;
};

// What keeps the phonebook database from being used, for the operator:
// the database by name and where it is, the driver's reason, and for a
// database server without the database how to make it.
QString PhonebookProblem(const db::PhonebookParams& p, const QString& driverError, bool tablesMissing);

// The one instance, created by the program entry.
extern TDataConnection* DataConnection;

}  // namespace vandrel::core
