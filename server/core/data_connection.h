#pragma once

// The data module: the server's configuration, its settings file and its one
// phonebook database, the interface texts, caller-name lookup, the
// desktop-client logon server and the SMS sender.
//
// This header is the contract the other server parts build on; the socket
// components, the client logon server and the SMS sender attach to it.

#include "core_lock.h"
#include "db/phonebook_database.h"
#include "install_config.h"
#include "secrets.h"
#include "settings_file.h"
#include "settings_store.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace vandrel::core {

// One database operation: holds the core lock for its whole life and gives
// the calling thread's phonebook connection. When a statement fails because
// the connection is gone, report() drops the connection, so that the next
// operation reconnects instead of failing until the service restarts.
class DbOperation {
public:
    DbOperation(db::PhonebookDatabase& database, const std::atomic<bool>& connected);
    ~DbOperation() = default;
    DbOperation(const DbOperation&) = delete;
    DbOperation& operator=(const DbOperation&) = delete;

    // False when the phonebook database is not connected yet or cannot be opened.
    bool ok() const { return db_.isOpen(); }
    QSqlDatabase& db() { return db_; }
    const db::SqlDialect& dialect() const { return database_.dialect(); }
    QSqlQuery query() const { return QSqlQuery(db_); }

    // Runs a prepared query; on failure notes a lost connection. Returns
    // the query's success.
    bool exec(QSqlQuery& q);

private:
    CoreLock::Guard guard_;
    db::PhonebookDatabase& database_;
    QSqlDatabase db_;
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
    std::array<QStringList, 1001> TextTable;

    explicit TDataConnection(QObject* parent = nullptr);  // DataModuleCreate
    ~TDataConnection() override;                         // DataModuleDestroy

    // Reads the installation configuration, opens the settings file in
    // DataFolder, reads settings and texts, applies the ports to the web
    // server and arms the connection timer. appFolder ends with "/".
    void StartApp(const QString& appFolder);

    // Settings readers: the value of key sxn, or sxr when there is none.
    int GetParam_Integer(const QString& sxn, int sxr);
    QString GetParam_String(const QString& sxn, const QString& sxr);
    bool GetParam_Boolean(const QString& sxn, bool sxr);
    QString GetParam_Memo(const QString& sxn, const QString& sxr);

    // One database operation on the calling thread's connection (see DbOperation).
    DbOperation database() { return DbOperation(*phonebook_, AppStarted); }
    db::PhonebookDatabase& phonebook() { return *phonebook_; }
    SettingsFile& settingsFile() { return *settingsFile_; }
    const std::optional<InstallConfig>& installConfig() const { return installConfig_; }
    // Protection of stored credentials; nullopt when the key file is unusable.
    const std::optional<SecretBox>& secrets() const { return secrets_; }

    // Shared helpers of the server.
    QString CodRec() const;
    QString ConvertToString(const QString& sx) const;
    static QString substr(int a, const QString& b);
    QString SchimbaLimba_logon(int ix1, int ix2, bool bx) const;

    // The name of the first contact whose phone, mobile or fax column equals sx.
    QString CautaNume(const QString& sx);
    QString CitesteSetariAdv(const QString& sx) const;
    bool VerificareUserRestrictionat(const QString& sx) const;

    // Queues one gateway line; any thread.
    void TrimiteSMS(const QString& usrx, const QString& pswx, const QString& telx, const QString& mesx);

public slots:
    void TMstartTimer();

private:
    std::unique_ptr<SettingsFile> settingsFile_;
    std::unique_ptr<SettingsStore> store_;
    std::optional<InstallConfig> installConfig_;
    std::optional<SecretBox> secrets_;
    // Made by StartApp: the engine follows the database server setting.
    std::unique_ptr<db::PhonebookDatabase> phonebook_;
    QTimer TMstart;
};

// The one instance, created by the program entry.
extern TDataConnection* DataConnection;

}  // namespace vandrel::core
