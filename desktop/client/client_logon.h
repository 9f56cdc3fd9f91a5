#pragma once

// The desktop client's logon: one short TCP exchange with the server's
// logon port (request, reply, link closed a second later), the reply's
// identity and rights, and the phonebook connection the reply names.
// GUI-free: boxes and status texts leave through callbacks, by their
// message number, so the main window words them in the current language.

#include "db/phonebook_database.h"
#include "retea.h"

#include <QObject>
#include <QSslSocket>
#include <QStringDecoder>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace vandrel::client {

// The seven positions of the rights string, in order.
struct ClientRights {
    bool DreptAccesPersonala = false;
    bool DreptEditarePersonala = false;
    bool DreptAccesInterna = false;
    bool DreptEditareInterna = false;
    bool DreptAccesComuna = false;
    bool DreptEditareComuna = false;
    bool DreptRestrictionat = false;

    // A string shorter than seven characters gives no right at all.
    static ClientRights fromString(const QString& drepturi);
};

struct LogonReply {
    enum Kind { Accepted, Refused, Restricted, Unknown };
    Kind kind = Unknown;
    QString server, database, login, password;
    QString userName, userRight, drepturi, userCnp;
    // A refusal because the server's phonebook database does not answer.
    bool databaseDown = false;

    static LogonReply parse(const QString& decoded);
};

// "Administrator" exactly: another spelling is no administrator.
bool isAdministrator(const QString& userRight);

// Whole messages out of what the link delivers; the text after the last "#"
// waits for the rest. Holds at most kMaxBuffered characters: past them the
// peer is not speaking the protocol and the buffer is dropped.
class ReplyBuffer {
public:
    static constexpr qsizetype kMaxBuffered = 64 * 1024;
    // False when the cap was passed (nothing kept).
    bool append(const QString& text, QStringList& messages);
    const QString& pending() const { return buffer_; }
    void clear() { buffer_.clear(); }

private:
    QString buffer_;
};

bool isLoopbackHost(const QString& host);

// The connection the accepted reply names. Field [1] is a PostgreSQL server
// ("host", "host:port", "host,port") or the path of the embedded database
// file, which only a client on the server's own computer can open. With
// nat, serverIp replaces the host (the port is kept); "(local)" or an empty
// field means serverIp.
db::PhonebookParams databaseFromReply(const LogonReply& reply, const QString& serverIp, bool nat);

class ClientLogon : public QObject {
    Q_OBJECT
public:
    // Message numbers of the texts this exchange shows.
    enum Message { kDatabaseFailed = 67, kNoAnswer = 68, kConnecting = 69, kLoggedOn = 70,
                   kConnectingDatabase = 71, kRefused = 72, kRestricted = 73 };

    explicit ClientLogon(QObject* parent = nullptr);

    // Timers, shorter in tests.
    int connectPollMs = 200;
    int timeoutMs = 15000;
    int closeMs = 1000;

    QString protocolKey;
    QString serverIp = QStringLiteral("127.0.0.1");
    QString port = QStringLiteral("9090");
    bool nat = false;
    // The installation's root certificate, trusted beside the system's
    // authorities for a server that is not on this computer.
    QString rootFile;

    // Status panel text and error box, by message number and the words after it.
    std::function<void(int message, const QString& detail)> onStatus;
    std::function<void(int message, const QString& detail)> onBox;
    // Opens the phonebook connection; false when it cannot be opened.
    std::function<bool(const db::PhonebookParams&)> openDatabase;
    // An accepted reply, once the database was tried (opened or not).
    std::function<void(const LogonReply&, bool databaseOpen)> onAccepted;
    // Refused or restricted.
    std::function<void(const LogonReply&)> onRejected;

    // Sends the logon request, connecting first when the link is not up: a
    // loopback "Server IP address" over plain TCP, any other over TLS on the
    // same port, its certificate and host name checked before anything is
    // sent.
    void logon(const QString& user, const QString& password);
    // Closes the link; a running time-out still fires.
    void logoff();

    net::TNetClient& link() { return link_; }
    // The link is up (either kind).
    bool connected() const;
    // The link is closed (either kind).
    bool closed() const;
    const ReplyBuffer& buffer() const { return buffer_; }

    // What the request carries, before scrambling.
    static QString requestText(const QString& user, const QString& password, quint64 tick);

private:
    void sendRequest();
    void closeLink();
    void openTls();
    void connectPoll();
    void timedOut();
    void dataArrived();
    void handle(const QString& message);
    bool tryDatabase(const db::PhonebookParams& params);

    net::TNetClient link_;
    QTimer connectTimer_, timeoutTimer_, closeTimer_;
    ReplyBuffer buffer_;
    std::unique_ptr<QSslSocket> tls_;
    QStringDecoder tlsDecoder_{QStringDecoder::Utf8};
    QString user_, password_;
};

}  // namespace vandrel::client
