#pragma once

#include "data_connection.h"
#include "free_port.h"
#include "password_hash.h"
#include "secrets.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <functional>

namespace vandrel::test {

// An IPv4 address of this computer that is not the loopback; empty when none.
inline QString nonLoopbackAddress()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QString();
}

// A self-signed Cert.pem, its Key.pem under password, and the same
// certificate as Root.pem, in folder; ipAddress, when given, is the address
// the certificate names.
inline bool makeCertificate(const QString& folder, const QString& password, QString* why,
                            const QString& ipAddress = QString())
{
    const QString openssl = QStandardPaths::findExecutable("openssl");
    if (openssl.isEmpty()) {
        *why = "no openssl program";
        return false;
    }
    QStringList args{"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-keyout",
                     "Key.pem", "-out", "Cert.pem", "-days", "2", "-subj", "/CN=vandrel-test", "-passout",
                     "pass:" + password};
    if (!ipAddress.isEmpty())
        args << "-addext" << "subjectAltName=IP:" + ipAddress;
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(openssl, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *why = QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    QFile::remove(folder + "/Root.pem");
    return QFile::copy(folder + "/Cert.pem", folder + "/Root.pem");
}

// A test SMS gateway: collects the bytes of every connection it accepts.
class SmsGateway : public QObject {
public:
    bool listen(quint16 port = 0)
    {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                last = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += QString::fromUtf8(s->readAll()); });
            }
        });
        return server_.listen(QHostAddress::LocalHost, port);
    }
    quint16 port() const { return server_.serverPort(); }
    QStringList lines() const
    {
        QStringList l = received.split("\r\n");
        l.removeLast();  // after the last line end
        return l;
    }

    QString received;
    int connections = 0;
    QTcpSocket* last = nullptr;

private:
    QTcpServer server_;
};

// Short timers for the data module: attempts and checks within milliseconds.
inline core::DataModuleOptions fastOptions()
{
    core::DataModuleOptions o;
    o.timings.connectFirst = 1;
    o.timings.connectRetry = 20;
    o.timings.clientsCheck = 20;
    o.timings.clientIdle = 50;
    o.timings.smsBusy = 5;
    o.timings.smsIdle = 200;
    o.maxQueuedSms = 8;  // a full queue within a test's few lines
    return o;
}

// An application folder with its settings file, the installation
// configuration and, unless asked otherwise, the embedded phonebook with
// its tables.
class CoreFolder : public TempAppFolder {
public:
    static constexpr const char* kProtocolKey = "Q7wE3rT9yU1iO5pA";
    static constexpr const char* kCertificatePassword = "default-cert-pass";

    explicit CoreFolder(bool phonebookTables = true) : settings_(dataFolder() + "/MainDatabase.dbe"), store_(settings_)
    {
        QFile conf(path("vandrel.conf"));
        if (conf.open(QIODevice::WriteOnly)) {
            conf.write(QStringLiteral("settings-file-password = s3tt1ngs\ncertificate-password = %1\n"
                                      "protocol-key = %2\n")
                           .arg(QLatin1String(kCertificatePassword), QLatin1String(kProtocolKey))
                           .toUtf8());
        }
        settings_.open();
        settings_.ensureParametersTable();
        settings_.ensureTranslateTable();
        // No test listens or connects on a fixed port: the logon server takes
        // a port from the system and the gateway port refuses.
        store_.SetParam_String("Clients connection port", "0");
        store_.SetParam_String("SMS Server port", "1");
        if (phonebookTables)
            createPhonebook();
    }

    SettingsStore& store() { return store_; }
    SettingsFile& settings() { return settings_; }
    QString appFolderSlash() const { return appFolder() + "/"; }
    QString phonebookFile() const { return dataFolder() + "/TrovelDB_Vandrel.db"; }

    bool createPhonebook()
    {
        db::PhonebookDatabase pb(db::PhonebookParams::fromServerSetting("(local)", "", "", dataFolder()));
        return pb.createTables();
    }

    // Runs statements on the embedded phonebook, outside any data module.
    bool phonebookExec(const QString& sql, const QVariantList& values = {})
    {
        db::PhonebookDatabase pb(db::PhonebookParams::fromServerSetting("(local)", "", "", dataFolder()));
        QSqlQuery q(pb.connection());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec();
    }

private:
    SettingsFile settings_;
    SettingsStore store_;
};

// A data module whose phonebook is a database of its own on the test
// PostgreSQL server, holding the user "ion" (password "secret", name "Ion",
// an administrator with the given rights record, key "7"), its database
// login given the password "db-pass", and its logon server listening.
class PostgresLogonServer {
public:
    PostgresLogonServer(const PostgresServer& server, const QString& rights) : pg(server), folder(false)
    {
        if (!pg.ok())
            return;
        db::PhonebookDatabase setup(pg.params());
        if (!setup.createTables())
            return;
        QSqlQuery q(setup.connection());
        q.prepare("INSERT INTO Users (C0, C1, C2, C3, C4, CNP) VALUES (?, ?, ?, ?, ?, ?)");
        for (const QString& v : {QString("ion"), GetPassword("secret"), QString("Ion"), QString("Administrator"),
                                 rights, QString("7")})
            q.addBindValue(v);
        if (!q.exec())
            return;
        address = QStringLiteral("%1:%2").arg(server.host).arg(server.port);
        folder.store().SetParam_String("IP SQL Server", address);
        folder.store().SetParam_String("Username SQL Server", server.user);
        folder.store().SetParam_String("Password SQL Server", SecretBox::open(folder.dataFolder())->protect("db-pass"));
        auto options = fastOptions();
        options.databaseName = pg.params().database;
        dc = std::make_unique<core::TDataConnection>(nullptr, options);
        dc->StartApp(folder.appFolder());
        ready = waitFor([&] { return dc->AppStarted.load() && dc->ClientServer.SocketState() == net::ssListening; });
    }

    QString port() const { return dc->ClientServer.SocketToPort(dc->ClientServer.LocalSocket()); }

    TempPostgresDatabase pg;
    CoreFolder folder;
    QString address;  // the server setting, "host:port"
    std::unique_ptr<core::TDataConnection> dc;
    bool ready = false;
};

}  // namespace vandrel::test
