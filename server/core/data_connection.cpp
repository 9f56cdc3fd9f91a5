/*
 * Runs the server's shared data module and the database operations that go through it. StartApp
 * reads the settings file, builds the phonebook object and starts TMstart; that timer calls
 * connectOnce until the database answers, rereading the connection settings after every third
 * failure, and connected() then opens the client port and sets AppStarted. DbOperation wraps one
 * use of the phonebook, under the core lock or a reading hold, and repeats a SELECT once when its
 * connection was lost. Shutdown stops the timers and closes sockets and databases, and runs again
 * from the destructor.
 */
#include "data_connection.h"

#include "ascii_conversion.h"
#include "bracket_record.h"
#include "client_tls.h"
#include "db/pg_connection.h"
#include "handler_guard.h"
#include "known_addresses.h"
#include "logon_tokens.h"
#include "record_key.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSslConfiguration>

#include <cstdio>
#include <utility>

namespace vandrel::core {

TDataConnection* DataConnection = nullptr;

// ---------------------------------------------------------------- DbOperation

DbOperation::DbOperation(db::PhonebookDatabase* database, bool connected, Reading reading)
    : keep_(std::move(reading.keep)), database_(connected ? database : nullptr)
{
    // This form takes no core lock; the hold moved into keep_ lasts as long as the operation. When
    // not connected, database_ stays null and db_ an invalid handle.
    if (database_)
        db_ = database_->connection();
}

DbOperation::DbOperation(db::PhonebookDatabase* database, bool connected)
    : guard_(std::in_place), database_(connected ? database : nullptr)
{
    if (!database_)
        return;
    // Opening a connection may wait on the network; it needs no shared
    // state (every thread has its own), so others go on meanwhile.
    CoreLock::Unlocked open;
    db_ = database_->connection();
}

DbOperation::~DbOperation()
{
    // The reset waits until the operation ends, when queries declared after it are already gone.
    // db_ lets go first, because Qt expects no handle in use when a connection is removed.
    if (lost_ && database_) {
        db_ = QSqlDatabase();
        database_->resetConnection();
    }
}

const db::SqlDialect& DbOperation::dialect() const
{
    static const db::SqlDialect embedded(db::DbEngine::SQLite);
    return database_ ? database_->dialect() : embedded;
}

void DbOperation::noteFailure(const QSqlQuery& q)
{
    if (db::PhonebookDatabase::isConnectionError(q.lastError())) {
        lost_ = true;
        return;
    }
    // Some drivers report a dropped server as an ordinary statement error;
    // a connection that cannot run the simplest statement is gone as well.
    // (A transaction that failed refuses every statement until its
    // rollback; its connection is not lost.)
    QSqlQuery probe(db_);
    // 25P02 is PostgreSQL's code for a statement refused inside a failed transaction.
    if (!probe.exec(QStringLiteral("SELECT 1")) && probe.lastError().nativeErrorCode() != QLatin1String("25P02"))
        lost_ = true;
}

namespace {

bool onlyReads(const QString& sql)
{
    // Judged by the first word alone: a query that begins with WITH or with a comment does not
    // count as a read and is not repeated.
    return sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

}  // namespace

// Repeating is limited to reads outside a transaction. A write may have reached the server before
// the connection broke, and running it again could apply it twice; a transaction's earlier
// statements went with the old connection, so going on with the later ones alone would save half
// of the work.
bool DbOperation::reconnectToRetry(const QString& sql, bool inTransaction)
{
    if (!lost_ || inTransaction || !onlyReads(sql))
        return false;
    db_ = QSqlDatabase();
    database_->resetConnection();
    {
        // Unlocked throws on a thread that does not hold the lock, so it is created just when this
        // operation took the Guard; the reading form has none.
        std::optional<CoreLock::Unlocked> open;
        if (guard_)
            open.emplace();
        db_ = database_->connection();
    }
    // Cleared so that the destructor does not throw away the new connection.
    lost_ = false;
    return db_.isOpen();
}

bool DbOperation::exec(QSqlQuery& q)
{
    if (!ok())
        return false;
    // Asked before the statement runs: after a broken connection the answer would no longer
    // describe the state the statement ran in.
    const bool transaction = db::inTransaction(db_);
    if (q.exec())
        return true;
    noteFailure(q);
    // Text, values and mode are copied out first, because the old query belongs to the connection
    // that is about to be dropped.
    const QString sql = q.lastQuery();
    const QVariantList values = q.boundValues();
    const bool forwardOnly = q.isForwardOnly();
    if (!reconnectToRetry(sql, transaction))
        return false;
    QSqlQuery again(db_);
    again.setForwardOnly(forwardOnly);
    if (!again.prepare(sql))
        return false;
    for (int i = 0; i < values.size(); ++i)
        again.bindValue(i, values[i]);
    // The caller's own object takes over the new statement, so the caller reads its rows from q as
    // usual.
    q = std::move(again);
    if (q.exec())
        return true;
    noteFailure(q);
    return false;
}

bool DbOperation::exec(QSqlQuery& q, const QString& sql)
{
    if (!ok())
        return false;
    const bool transaction = db::inTransaction(db_);
    if (q.exec(sql))
        return true;
    noteFailure(q);
    const bool forwardOnly = q.isForwardOnly();
    if (!reconnectToRetry(sql, transaction))
        return false;
    q = QSqlQuery(db_);
    q.setForwardOnly(forwardOnly);
    if (q.exec(sql))
        return true;
    noteFailure(q);
    return false;
}

QSqlQuery* DbOperation::execPrepared(const QString& sql, const QVariantList& values)
{
    // The second round is reached just after a successful reconnect, and prepared() is asked again
    // because the first round's statement belongs to the old connection. Null can mean not
    // connected, not prepared or failed; the caller cannot tell which.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlQuery* q = ok() ? prepared(sql) : nullptr;
        if (!q)
            return nullptr;
        for (int i = 0; i < values.size(); ++i)
            q->bindValue(i, values[i]);
        const bool transaction = db::inTransaction(db_);
        if (q->exec())
            return q;
        noteFailure(*q);
        // The kept statement goes with the lost connection.
        if (attempt > 0 || !reconnectToRetry(sql, transaction))
            return nullptr;
    }
    return nullptr;
}

// ------------------------------------------------------------ TDataConnection

TDataConnection::TDataConnection(QObject* parent, DataModuleOptions options)
    : QObject(parent), ClientServer(this), SMSClient(this), options_(std::move(options))
{
    // DataModuleCreate: every value starts at its default.
    UnicodeChars = kDefaultUnicodeChars;
    AsciiChars = kDefaultAsciiChars;

    TMstart.setSingleShot(false);
    TMstart.setInterval(options_.timings.connectFirst);
    connect(&TMstart, &QTimer::timeout, this, [this] { RunHandler(QStringLiteral("TMstartTimer"), [this] { TMstartTimer(); }); });

    ClientServer.setObjectName(QStringLiteral("ClientServer"));
    ClientServer.MaxPendingBytes = options_.clientLimits.maxUnreadReplies;
    ClientServer.ClientSendBuffer = 64 * 1024;
    ClientServer.Port = QStringLiteral("9090");
    ClientServer.OnAccept = [this](QObject* s, int socket) { ClientServerAccept(s, socket); };
    ClientServer.OnData = [this](QObject* s, int socket) { ClientServerData(s, socket); };
    ClientServer.OnClose = [this](QObject* s, int socket) { ClientServerClose(s, socket); };
    TMCheckClients.setInterval(options_.timings.clientsCheck);
    connect(&TMCheckClients, &QTimer::timeout, this,
            [this] { RunHandler(QStringLiteral("TMCheckClientsTimer"), [this] { TMCheckClientsTimer(); }); });
    TMCheckClients.start();
    silentClients_.setSingleShot(true);
    connect(&silentClients_, &QTimer::timeout, this,
            [this] { RunHandler(QStringLiteral("closeSilentClients"), [this] { closeSilentClients(); }); });

    SMSClient.setObjectName(QStringLiteral("SMSClient"));
    SMSClient.Host = QStringLiteral("127.0.0.1");
    SMSClient.Port = QStringLiteral("3000");
    // The gateway never answers; whatever it sends is read and dropped so
    // that its close is still seen.
    SMSClient.OnData = [this](QObject*, int) { SMSClient.Read(); };
    TMCheck.setInterval(options_.timings.smsBusy);
    connect(&TMCheck, &QTimer::timeout, this, [this] { RunHandler(QStringLiteral("TMCheckTimer"), [this] { TMCheckTimer(); }); });
}

TDataConnection::~TDataConnection()
{
    Shutdown();
    // The callbacks hold a pointer to this object, so they are cleared before it goes. The global
    // is cleared just when it points here, which leaves another instance's registration alone.
    ClientServer.OnAccept = nullptr;
    ClientServer.OnData = nullptr;
    ClientServer.OnClose = nullptr;
    SMSClient.OnData = nullptr;
    if (DataConnection == this)
        DataConnection = nullptr;
}

void TDataConnection::Shutdown()
{
    // Timers stop before the sockets and databases close, so that none fires on what has been
    // taken down. The objects are closed but not deleted, which lets the destructor call this a
    // second time.
    TMstart.stop();
    TMCheck.stop();
    TMCheckClients.stop();
    silentClients_.stop();
    smsRunning_ = false;
    SMSClient.Close();
    closeTlsLinks();
    ClientServer.Close();
    clients_.clear();
    if (phonebook_)
        phonebook_->closeAll();
    if (settingsFile_)
        settingsFile_->close();
}

// ------------------------------------------------------------------ settings

int TDataConnection::GetParam_Integer(const QString& sxn, int sxr)
{
    return store_ ? store_->GetParam_Integer(sxn, sxr) : sxr;
}

QString TDataConnection::GetParam_String(const QString& sxn, const QString& sxr)
{
    return store_ ? store_->GetParam_String(sxn, sxr) : QString();
}

bool TDataConnection::GetParam_Boolean(const QString& sxn, bool sxr)
{
    return store_ ? store_->GetParam_Boolean(sxn, sxr) : sxr;
}

QString TDataConnection::GetParam_Memo(const QString& sxn, const QString& sxr)
{
    return store_ ? store_->GetParam_Memo(sxn, sxr) : QString();
}

void TDataConnection::StartApp(const QString& appFolder)
{
    // /srv/app and /srv/app/ both become /srv/app/, so file names can be appended directly;
    // DataFolder is then /srv/app/Data/.
    AppFolder = appFolder.endsWith(QLatin1Char('/')) ? appFolder : appFolder + QLatin1Char('/');
    DataFolder = AppFolder + QStringLiteral("Data/");
    SQLConnectFailures = 0;
    readSettingsAndTexts();
    // Whatever was read, the database is tried with it.
    TMstart.setInterval(options_.timings.connectFirst);
    TMstart.start();
}

// The order matters: secrets_ must be opened before connectionParams and the certificate password,
// which are unprotected with it, and store_ must exist before the first GetParam call. When this
// returns false, phonebook_ is still set, to the embedded database, and the connect timer goes on
// with that.
bool TDataConnection::readSettingsAndTexts()
{
    installConfig_ = InstallConfig::load(AppFolder);
    secrets_ = SecretBox::open(DataFolder);
    settingsFile_ = std::make_unique<SettingsFile>(DataFolder + QLatin1String(SettingsFile::kFileName));
    store_ = std::make_unique<SettingsStore>(*settingsFile_);
    // The embedded database until the settings name another.
    params_ = db::PhonebookParams::fromServerSetting(QStringLiteral("(local)"), QString(), QString(), DataFolder);
    {
        std::unique_lock replacing(phonebookInUse_);
        // Assigning destroys the former object, so it happens under an exclusive hold of
        // phonebookInUse_.
        phonebook_ = std::make_unique<db::PhonebookDatabase>(params_);
    }

    if (!settingsFile_->open() || !settingsFile_->ensureLinesTable()) {
        store_.reset();  // readers give their defaults, as with an unreadable store
        return false;
    }
    params_ = connectionParams(&serverSetting_);
    {
        std::unique_lock replacing(phonebookInUse_);
        phonebook_ = std::make_unique<db::PhonebookDatabase>(params_);
    }
    ClientServer.Port = GetParam_String(QStringLiteral("Clients connection port"), QStringLiteral("9090"));
    DefaultLanguage = GetParam_Integer(QStringLiteral("Language"), 1);
    LoadTexts();
    UnicodeChars = GetParam_Memo(QStringLiteral("Unicode characters"), kDefaultUnicodeChars);
    AsciiChars = GetParam_Memo(QStringLiteral("Ascii characters"), kDefaultAsciiChars);
    TrunkAccessCode = GetParam_String(QStringLiteral("Trunk access code"), QStringLiteral("0"));
    bool ok = false;
    const int length = GetParam_String(QStringLiteral("Extensions length number"), QStringLiteral("6")).toInt(&ok);
    ExtensionsLength = ok ? length : 6;
    HTTPPort = GetParam_Integer(QStringLiteral("HTTP port"), 8080);
    HTTPSPort = GetParam_Integer(QStringLiteral("HTTPS port"), 8090);
    SMSServerPort = GetParam_String(QStringLiteral("SMS Server port"), QStringLiteral("3000"));
    ForceSSL = GetParam_Boolean(QStringLiteral("Force SSL"), false);
    UseOwnCertificate = GetParam_Boolean(QStringLiteral("Use own certificate"), false);
    const QString storedCertificatePassword = GetParam_String(QStringLiteral("Password certificate"), QString());
    CertificatePassword = secrets_ ? secrets_->unprotectOrEmpty(storedCertificatePassword) : QString();
    const QDir app(AppFolder);
    // All three files must be there. This has to be settled before UpdateInfo, which picks the
    // HTTPS port and the TLS setup by it.
    HTTPSAvailable = app.exists(QStringLiteral("Cert.pem")) && app.exists(QStringLiteral("Key.pem")) &&
                     app.exists(QStringLiteral("Root.pem"));
    UpdateInfo();
    LoadSmsQueue();
    keepKnownAddresses(logonThrottle_, settingsFile_->path());
    return true;
}

void TDataConnection::LoadTexts()
{
    for (QStringList& list : TextTable)
        list.clear();
    // A settings file without texts leaves every text empty; the pages then
    // show their built-in ones.
    if (!settingsFile_->hasTable(QStringLiteral("Translate")))
        return;
    QSqlQuery q(settingsFile_->database());
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT C0, C1 FROM Translate ORDER BY rowid")))
        return;
    // The row limit is tested before next(), so at most 10001 rows are fetched.
    for (int row = 0; row < 10001 && q.next(); ++row) {
        const QString id = q.value(0).toString();
        if (id.isEmpty())
            continue;
        bool ok = false;
        // The first two characters of the id are dropped: XX17 gives 17, and an id of two
        // characters or fewer is skipped as no number. Numbers 0 to 1000 are accepted; when two
        // rows share one, the later rowid wins.
        const int n = id.mid(2).toInt(&ok);
        if (!ok || n < 0 || n > 1000)
            continue;
        TextTable[size_t(n)] = TextLines(q.value(1).toString());
    }
}

// Rebuilds WebListener from its defaults, so nothing of an earlier call stays. The ports,
// HTTPSAvailable and the certificate settings must be set before.
void TDataConnection::UpdateInfo()
{
    const QString defaultPassword = installConfig_ ? installConfig_->certificatePassword : QString();
    WebListener = WebListenerSettings();
    WebListener.httpPort = HTTPPort;
    WebListener.certFile = AppFolder + QStringLiteral("Cert.pem");
    WebListener.keyFile = AppFolder + QStringLiteral("Key.pem");
    WebListener.rootFile = AppFolder + QStringLiteral("Root.pem");
    WebListener.certificatePassword = defaultPassword;
    if (HTTPSAvailable) {
        WebListener.httpsPort = HTTPSPort;
        // With Force SSL on but an HTTPS port of 0, plain HTTP stays open; blocking it would leave
        // no port to serve on.
        WebListener.blockPlainHttp = ForceSSL && HTTPSPort > 0;
        if (UseOwnCertificate)
            WebListener.certificatePassword = CertificatePassword;
    } else {
        WebListener.httpsPort = 0;
        WebListener.blockPlainHttp = false;
    }
    // Comes last because it loads the files named in WebListener with the password chosen above.
    // tls_ can be null even with HTTPSAvailable, for example when the key does not open with that
    // password.
    tls_ = HTTPSAvailable ? TlsClientLink::serverConfiguration(WebListener) : nullptr;
}

// ------------------------------------------------------ database connection

db::PhonebookParams TDataConnection::connectionParams(QString* serverSetting)
{
    const QString server = GetParam_String(QStringLiteral("IP SQL Server"), QStringLiteral("(local)"));
    const QString user = GetParam_String(QStringLiteral("Username SQL Server"), QStringLiteral("sa"));
    const QString stored = GetParam_String(QStringLiteral("Password SQL Server"), QString());
    const QString password = secrets_ ? secrets_->unprotectOrEmpty(stored) : QString();
    db::PhonebookParams p = db::PhonebookParams::fromServerSetting(server, user, password, DataFolder);
    if (!p.isEmbedded())
        p.database = options_.databaseName;
    *serverSetting = server;
    return p;
}

QString PhonebookProblem(const db::PhonebookParams& p, const QString& driverError, bool tablesMissing)
{
    const QString where = p.isEmbedded() ? QStringLiteral("the phonebook database %1").arg(p.sqliteFile)
                                         : QStringLiteral("the phonebook database \"%1\" on %2:%3")
                                               .arg(p.database, p.host)
                                               .arg(p.port);
    if (tablesMissing)
        return where + QStringLiteral(" has no phonebook tables (vandrel-init makes them in a new installation)");
    QString text = where + QStringLiteral(" cannot be opened: ") + driverError.simplified();
    // The hint depends on the driver's English text; a server that reports in another language
    // gets the plain message.
    if (!p.isEmbedded() && driverError.contains(QLatin1String("does not exist")))
        text += QStringLiteral(". Create it with CREATE DATABASE \"%1\" TEMPLATE template0 ENCODING 'UTF8' (in "
                               "double quotes: an unquoted name is folded to lower case)")
                    .arg(p.database);
    return text;
}

bool TDataConnection::connectOnce()
{
    if (!phonebook_)
        return false;
    bool usable = false;
    {
        phonebook_->resetConnection();
        QString error;
        QSqlDatabase db = phonebook_->connection(&error);
        if (db.isOpen()) {
            // Connected means usable: an embedded file without the phonebook
            // tables is a database that has not been made yet.
            QSqlQuery probe(db);
            // It is enough that the statement runs: an empty Users table also counts as usable.
            usable = probe.exec(QStringLiteral("SELECT CNP FROM Users") + phonebook_->dialect().limit(1));
            if (!usable)
                connectProblem_ = PhonebookProblem(params_, probe.lastError().text(), true);
        } else {
            connectProblem_ = PhonebookProblem(params_, error, false);
        }
    }
    // Placed after the inner block, so that db and probe are gone before the connection they used
    // is reset.
    if (!usable)
        phonebook_->resetConnection();
    return usable;
}

// Makes one attempt and either finishes through connected() or arms the timer again. The repeating
// timer is stopped first, so the next wait starts when this attempt is over, however long it took.
void TDataConnection::TMstartTimer()
{
    TMstart.stop();
    const bool ok = connectOnce();
    ++SQLConnectFailures;  // counted on every attempt
    if (ok) {
        if (!reportedProblem_.isEmpty())
            std::fprintf(stderr, "vandrel: the phonebook database is connected\n");
        reportedProblem_.clear();
        connected();
        return;
    }
    // Said once, not at every attempt: the service keeps trying.
    if (connectProblem_ != reportedProblem_) {
        std::fprintf(stderr, "vandrel: %s\n", qPrintable(connectProblem_));
        reportedProblem_ = connectProblem_;
    }
    // With the database down, attempts 1 and 2 just retry; attempt 3 rereads the server settings
    // and sets the count back to 0, so a corrected setting takes effect without a restart.
    if (SQLConnectFailures >= 3) {
        SQLConnectFailures = 0;
        phonebook_->resetConnection();
        QString server;
        const db::PhonebookParams p = connectionParams(&server);
        CoreLock::Guard lock;
        // Nothing uses the database object while it is not connected; a
        // change of engine needs a new one.
        params_ = p;
        serverSetting_ = server;
        if (!phonebook_->setParams(p)) {
            std::unique_lock replacing(phonebookInUse_);
            phonebook_ = std::make_unique<db::PhonebookDatabase>(p);
        }
    }
    TMstart.setInterval(options_.timings.connectRetry);
    TMstart.start();
    AppStarted = false;
}

void TDataConnection::connected()
{
    ClientServer.Port = GetParam_String(QStringLiteral("Clients connection port"), QStringLiteral("9090"));
    // A bad port must not stop the rest: the SMS timer and AppStarted are set either way.
    try {
        ClientServer.Open();
    } catch (const std::invalid_argument&) {
        // a port setting that is no port: the check timer tries again
    }
    smsRunning_ = true;
    TMCheck.start(options_.timings.smsBusy);
    if (!TMCheckClients.isActive())
        TMCheckClients.start();
    AppStarted = true;
    if (std::optional<LogonTokens> tokens = LogonTokenStore())
        tokens->prune();
}

// ------------------------------------------------------------------ helpers

QString TDataConnection::CodRec() const { return vandrel::CodRec(); }

QString TDataConnection::ConvertToString(const QString& sx) const
{
    return vandrel::ConvertToString(sx, UnicodeChars, AsciiChars);
}

QString TDataConnection::substr(int a, const QString& b) { return vandrel::substr(a, b); }

QString TDataConnection::SchimbaLimba_logon(int ix1, int ix2, bool bx) const
{
    return core::SchimbaLimba_logon(TextTable, ix1, ix2, bx, [this](const QString& s) { return ConvertToString(s); });
}

// Finds the name for a phone number: the internal phonebook first, then the owner's personal one,
// then the common one. The first non-empty name wins; an empty result can mean no match, no
// database or a failed query.
QString TDataConnection::CautaNume(const QString& sx, const QString& ownerCnp)
{
    if (sx.isEmpty())
        return QString();
    DbOperation op = database();
    if (!op.ok())
        return QString();
    static const QString numbers = QStringLiteral(
        "(C5 = ? OR C6 = ? OR C8 = ? OR C9 = ? OR C10 = ? OR C12 = ? OR C13 = ? OR C15 = ? OR C16 = ? OR C17 = ?)");
    // 12345 stops after the internal phonebook, while 123456 goes on to the others; without an
    // owner the personal one is passed over.
    for (const char* table : {"InternalAgenda", "PersonalAgenda", "CommonAgenda"}) {
        const bool personal = qstrcmp(table, "PersonalAgenda") == 0;
        // Short numbers are extensions: only the internal phonebook has them.
        if (qstrcmp(table, "InternalAgenda") != 0 && sx.size() <= 5)
            break;
        if (personal && ownerCnp.isEmpty())
            continue;
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT C0 FROM %1 WHERE %2").arg(QLatin1String(table), numbers) +
                  (personal ? QStringLiteral(" AND C20 = ?") : QString()) + op.dialect().limit(1));
        // Ten values for the ten placeholders in numbers; the owner's comes after them, as C20
        // stands last in the text. Another column means changing both places.
        for (int i = 0; i < 10; ++i)
            q.addBindValue(sx);
        if (personal)
            q.addBindValue(ownerCnp);
        if (!op.exec(q))
            return QString();
        if (q.next()) {
            const QString name = q.value(0).toString();
            if (!name.isEmpty())
                return name;
        }
    }
    return QString();
}

void TDataConnection::UserChanged(const QString& cnp)
{
    std::lock_guard lock(userRevisionsMutex_);
    // An unknown cnp starts at 0, so its first change makes it 1. UserRevision gives 0 for one
    // without changes, so a reader can keep the number and see later whether it moved.
    ++userRevisions_[cnp];
}

quint64 TDataConnection::UserRevision(const QString& cnp) const
{
    std::lock_guard lock(userRevisionsMutex_);
    return userRevisions_.value(cnp);
}

QString TDataConnection::CitesteSetariAdv(const QString& sx)
{
    QString rights;
    // Fields 4 to 10 of the record become seven characters: k = 1 reads field 4 and k = 7 reads
    // field 10. With just those two set, the result is 1000001.
    for (int k = 1; k <= 7; ++k)
        rights += recordFlag(sx, k + 3) ? QLatin1Char('1') : QLatin1Char('0');
    return rights;
}

// Field 10 is the same flag as the seventh character from CitesteSetariAdv.
bool TDataConnection::VerificareUserRestrictionat(const QString& sx) { return recordFlag(sx, 10); }

}  // namespace vandrel::core
