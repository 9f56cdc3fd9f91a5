/*
 * Runs the logon exchange: connect, send one request, cut the reply out of the stream and act on
 * it. logon opens link_ or tls_, connectPoll sends the request once the link is up, and both
 * receiving paths fill buffer_ and pass whole messages to handle. A non-null tls_ marks the link
 * as TLS, and connected, closed and sendRequest choose by it. connectTimer_ polls for the link,
 * timeoutTimer_ reports silence and closeTimer_ ends the link after a reply. Each callback is
 * tested before use and may be left unset; without openDatabase the database counts as not opened.
 */
#include "client_logon.h"

#include "bracket_record.h"
#include "handler_guard.h"
#include "password_hash.h"
#include "ucodare.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <stdexcept>

namespace vandrel::client {

namespace {

// Inside ClientLogon's methods kRefused and kRestricted mean the Message numbers, which hide these
// strings. LogonReply::parse is outside that class and sees the strings.
const QString kAccepted = QStringLiteral("^C_Autentificare_Vandrel_");
const QString kRefused = QStringLiteral("^C_EroareAutentificare_Vandrel_");
const QString kRestricted = QStringLiteral("^C_RestrictionareAutentificare_Vandrel_");

// Milliseconds since the first call, not since the system started, so the first request carries a
// tick of about 0.
quint64 tickCount()
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    return quint64(since.elapsed());
}

}  // namespace

ClientRights ClientRights::fromString(const QString& drepturi)
{
    ClientRights r;
    if (drepturi.size() < 7)
        return r;
    // The array order is the character order. "1010000" sets DreptAccesPersonala and
    // DreptAccesInterna and nothing else. Characters after the seventh are ignored, and anything
    // but '1' means no.
    bool* flags[] = {&r.DreptAccesPersonala, &r.DreptEditarePersonala, &r.DreptAccesInterna,
                     &r.DreptEditareInterna, &r.DreptAccesComuna, &r.DreptEditareComuna,
                     &r.DreptRestrictionat};
    for (int i = 0; i < 7; ++i)
        *flags[i] = drepturi.at(i) == QLatin1Char('1');
    return r;
}

// Text with none of the three prefixes stays Unknown, which handle ignores. Only a refusal can set
// databaseDown.
LogonReply LogonReply::parse(const QString& decoded)
{
    LogonReply r;
    if (decoded.startsWith(kAccepted)) {
        r.kind = Accepted;
        r.server = substr(1, decoded);
        r.database = substr(2, decoded);
        r.login = substr(3, decoded);
        r.password = substr(4, decoded);
        r.userName = substr(5, decoded);
        r.userRight = substr(6, decoded);
        r.drepturi = substr(7, decoded);
        r.userCnp = substr(8, decoded);
        if (r.drepturi.size() < 7)
            r.drepturi = QStringLiteral("0000000");
    } else if (decoded.startsWith(kRefused)) {
        r.kind = Refused;
        r.databaseDown = substr(2, decoded) == QLatin1String(net::kLogonDatabaseDown);
    } else if (decoded.startsWith(kRestricted)) {
        r.kind = Restricted;
    }
    return r;
}

bool isAdministrator(const QString& userRight) { return userRight == QLatin1String("Administrator"); }

// With "ab" waiting, "c#de#f" delivers "abc" and "de" and keeps "f". The cap is tested after the
// cutting, so only the unfinished rest counts against it. On false the messages cut in this call
// are still in the list, but both callers drop them.
bool ReplyBuffer::append(const QString& text, QStringList& messages)
{
    buffer_ += text;
    qsizetype end;
    while ((end = buffer_.indexOf(QLatin1Char('#'))) >= 0) {
        messages << buffer_.left(end);
        buffer_.remove(0, end + 1);
    }
    if (buffer_.size() > kMaxBuffered) {
        buffer_.clear();
        return false;
    }
    return true;
}

bool isLoopbackHost(const QString& host)
{
    const QString h = host.trimmed();
    if (h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(h);
    return !address.isNull() && address.isLoopback();
}

db::PhonebookParams databaseFromReply(const LogonReply& reply, const QString& serverIp, bool nat)
{
    const QString server = reply.server.trimmed();
    db::PhonebookParams p;
    // A path returns here, so neither nat nor the reply's database name touches an embedded file.
    if (server.startsWith(QLatin1Char('/'))) {
        p.engine = db::DbEngine::SQLite;
        p.sqliteFile = server;
        return p;
    }
    const bool local = server.isEmpty() || server.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
    p = db::PhonebookParams::fromServerSetting(local ? serverIp : server, reply.login, reply.password, QString());
    if (p.isEmbedded()) {  // an empty "Server IP address"
        p.engine = db::DbEngine::PostgreSQL;
        p.host = QStringLiteral("127.0.0.1");
    }
    if (nat)
        p.host = serverIp.trimmed();
    if (!reply.database.isEmpty())
        p.database = reply.database;
    return p;
}

ClientLogon::ClientLogon(QObject* parent) : QObject(parent)
{
    link_.OnData = [this](QObject*, int) { dataArrived(); };
    connectTimer_.callOnTimeout(this, [this] { connectPoll(); });
    timeoutTimer_.setSingleShot(true);
    timeoutTimer_.callOnTimeout(this, [this] { timedOut(); });
    closeTimer_.setSingleShot(true);
    closeTimer_.callOnTimeout(this, [this] { closeLink(); });
}

// Over TLS the link counts as up only once it is encrypted, and this is what keeps connectPoll
// from sending the request before the handshake is done.
bool ClientLogon::connected() const
{
    return tls_ ? tls_->isEncrypted() && tls_->state() == QAbstractSocket::ConnectedState
                : link_.SocketState() == net::ssConnected;
}

bool ClientLogon::closed() const
{
    return tls_ ? tls_->state() == QAbstractSocket::UnconnectedState : link_.SocketState() == net::ssClosed;
}

void ClientLogon::closeLink()
{
    link_.Close();
    if (tls_) {
        // The signals are cut before abort so that closing does not call back into this object.
        // release() makes tls_ null at once, and deleteLater leaves the deletion to the event loop
        // instead of doing it inside this call.
        tls_->disconnect(this);
        tls_->abort();
        tls_.release()->deleteLater();
    }
}

void ClientLogon::openTls()
{
    tls_ = std::make_unique<QSslSocket>();
    // Half a UTF-8 character left over from the previous link would otherwise spoil the first text
    // of this one.
    tlsDecoder_.resetState();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = config.caCertificates();
    if (!rootFile.isEmpty())
        authorities += QSslCertificate::fromPath(rootFile, QSsl::Pem);
    config.setCaCertificates(authorities);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls_->setSslConfiguration(config);
    // A certificate that fails the check ends the link before the request
    // (and its password hash) leaves; the time-out box follows.
    connect(tls_.get(), &QSslSocket::sslErrors, this, [this](const QList<QSslError>&) { tls_->abort(); });
    connect(tls_.get(), &QSslSocket::readyRead, this, [this] {
        RunHandler(QStringLiteral("client logon reply"), [&] {
            QStringList messages;
            if (!buffer_.append(tlsDecoder_(tls_->readAll()), messages)) {
                tls_->abort();
                return;
            }
            for (const QString& message : messages)
                handle(net::DecodeMessage(message, protocolKey));
        });
    });
    bool ok = false;
    // Ports such as "abc", "0" or "70000" start no connection; the time-out then reports it, as on
    // the plain path.
    const uint portNumber = port.trimmed().toUInt(&ok);
    if (ok && portNumber > 0 && portNumber < 65536)
        tls_->connectToHostEncrypted(serverIp.trimmed(), quint16(portNumber));
}

// For user "ana" and tick 1500 the fields read [1]ana, [2] the GetPassword form of the password,
// and [3]1500, closed by [4].
QString ClientLogon::requestText(const QString& user, const QString& password, quint64 tick)
{
    return QStringLiteral("^C_Autentificare_ClientVandrel_[1]") + user + QStringLiteral("[2]") + GetPassword(password) +
           QStringLiteral("[3]") + QString::number(tick) + QStringLiteral("[4]");
}

// The user and password are kept in members because the request is usually built later, in
// connectPoll. A link that is still up is used again at once.
void ClientLogon::logon(const QString& user, const QString& password)
{
    RunHandler(QStringLiteral("client logon"), [&] {
        user_ = user;
        password_ = password;
        if (connected()) {
            sendRequest();
            return;
        }
        // Drops a half-made attempt and its partial reply, so the new exchange starts with an
        // empty buffer.
        closeLink();
        buffer_.clear();
        link_.Host = serverIp;
        link_.Port = port;
        if (onStatus)
            onStatus(kConnecting, link_.Host);
        if (!isLoopbackHost(serverIp)) {
            openTls();
        } else {
            try {
                link_.Open();
            } catch (const std::invalid_argument&) {
                // A port that is no port reaches nobody: the time-out tells.
            }
        }
        connectTimer_.start(connectPollMs);
        // One time-out covers connecting, the handshake and the answer together: by default 15000
        // ms, with a look at the link every 200 ms.
        timeoutTimer_.start(timeoutMs);
    });
}

void ClientLogon::logoff()
{
    connectTimer_.stop();
    closeLink();
    buffer_.clear();
}

void ClientLogon::sendRequest()
{
    // The '#' is added after encoding, because it is the mark that ends a message and has to stay
    // readable in the stream.
    const QString request = net::EncodeMessage(requestText(user_, password_, tickCount()), protocolKey) + QLatin1Char('#');
    if (tls_)
        tls_->write(request.toUtf8());
    else
        link_.Write(request);
}

void ClientLogon::connectPoll()
{
    if (!connected())
        return;
    connectTimer_.stop();
    sendRequest();
}

// Only a recognised reply stops this timer, in handle, so a rejected certificate, a bad port and
// unknown text all end in this box.
void ClientLogon::timedOut()
{
    if (onBox)
        onBox(kNoAnswer, link_.Host);
}

void ClientLogon::dataArrived()
{
    RunHandler(QStringLiteral("client logon reply"), [&] {
        QStringList messages;
        if (!buffer_.append(link_.Read(), messages)) {
            closeLink();
            return;
        }
        for (const QString& message : messages)
            handle(net::DecodeMessage(message, protocolKey));
    });
}

bool ClientLogon::tryDatabase(const db::PhonebookParams& params)
{
    if (params.isEmbedded()) {
        // Opened in place, never made: a missing file is a wrong path, and
        // only a client on the server's computer reaches the server's file.
        const QFileInfo file(params.sqliteFile);
        // The file checks come before the status text, so a path that cannot be used is never
        // announced as being connected to.
        if (!isLoopbackHost(serverIp) || !file.isFile() || !file.isReadable() || !file.isWritable())
            return false;
    }
    if (onStatus)
        onStatus(kConnectingDatabase, params.isEmbedded() ? params.sqliteFile : params.host);
    return openDatabase && openDatabase(params);
}

void ClientLogon::handle(const QString& message)
{
    const LogonReply reply = LogonReply::parse(message);
    if (reply.kind == LogonReply::Unknown)
        return;
    // The timers are settled before any callback, since onBox may block in a modal box and the
    // time-out would otherwise fire behind it.
    timeoutTimer_.stop();
    closeTimer_.start(closeMs);
    connectTimer_.stop();
    if (reply.kind != LogonReply::Accepted) {
        // databaseDown is tested first because such a reply is also Refused and would otherwise
        // show the general text.
        const Message why = reply.databaseDown                 ? kDatabaseFailed
                            : reply.kind == LogonReply::Refused ? kRefused
                                                                : kRestricted;
        // The status line says so too, never "connecting" any longer.
        if (onStatus)
            onStatus(why, QString());
        if (onBox)
            onBox(why, QString());
        if (onRejected)
            onRejected(reply);
        return;
    }
    db::PhonebookParams params = databaseFromReply(reply, serverIp, nat);
    bool open = tryDatabase(params);
    // A server that named itself by a loopback address is, seen from
    // another computer, at "Server IP address".
    if (!open && !params.isEmbedded() && isLoopbackHost(params.host) && !isLoopbackHost(serverIp)) {
        params.host = serverIp.trimmed();
        open = tryDatabase(params);
    }
    // A database that does not open does not undo the logon: the box is shown, then the status
    // says logged on and onAccepted gets open as false.
    if (!open && onBox)
        onBox(kDatabaseFailed, QString());
    if (onStatus)
        onStatus(kLoggedOn, reply.userName);
    if (onAccepted)
        onAccepted(reply, open);
}

}  // namespace vandrel::client
