// The desktop-client logon server of the data module. A desktop client sends
// its login and password hash as a scrambled message ended by "#"; the
// server answers with the database connection and the user's rights, with
// an error, or with a restriction. The database password travels only over
// TLS or to a client on this computer: a client whose first bytes are a TLS
// hello gets a TLS link on the same port (when the server has its
// certificate files), with the scrambled protocol unchanged inside.

#include "data_connection.h"

#include "bracket_record.h"
#include "client_tls.h"
#include "ucodare.h"

#include "process/tick_count.h"

#include <QSqlQuery>
#include <QSslConfiguration>

#include <algorithm>
#include <stdexcept>

namespace vandrel::core {

using process::TickCount;

namespace {

const QString kRequestPrefix = QStringLiteral("^C_Autentificare_ClientVandrel_");
constexpr int kMaxFramesPerRead = 10000;
constexpr int kMaxRowsPerCheck = 10000;
constexpr QChar kTlsHandshake = QChar(0x16);

bool isLoopback(const QString& address) { return address.startsWith(QLatin1String("127.")); }

}  // namespace

int TDataConnection::clientRow(int socket) const
{
    const QString key = QString::number(socket);
    for (size_t i = 0; i < clients_.size(); ++i)
        if (clients_[i].socket == key)
            return int(i);
    return -1;
}

qsizetype TDataConnection::clientBufferLength(int socket) const
{
    const int row = clientRow(socket);
    return row < 0 ? -1 : clients_[size_t(row)].buffer.size();
}

void TDataConnection::ClientServerAccept(QObject*, int Socket)
{
    const quint32 now = TickCount();
    const QString address = ClientServer.PeerToAddress(Socket);
    const ClientRow fresh{QString(), QString::number(Socket), now, false, address, now};
    // The newest connection falls silent last: a deadline already set comes first.
    if (!silentClients_.isActive())
        silentClients_.start(options_.timings.clientIdleClose + 1);
    const int row = clientRow(Socket);
    if (row >= 0) {
        // The system reuses socket numbers: a new connection starts afresh.
        clients_[size_t(row)] = fresh;
        return;
    }
    // One peer cannot take the server's descriptors; a crowd of peers
    // pushes out the longest silent connection, never a logon under way.
    const auto fromAddress = std::count_if(clients_.begin(), clients_.end(),
                                           [&](const ClientRow& r) { return r.address == address; });
    if (fromAddress >= options_.clientLimits.maxClientsPerAddress) {
        ClientServer.Disconnect(Socket);
        return;
    }
    if (int(clients_.size()) >= options_.clientLimits.maxClients && !clients_.empty()) {
        const auto oldest = std::min_element(clients_.begin(), clients_.end(), [now](const ClientRow& a, const ClientRow& b) {
            return quint32(now - a.lastHeard) > quint32(now - b.lastHeard);
        });
        dropClient(int(oldest - clients_.begin()));
    }
    clients_.push_back(fresh);
}

void TDataConnection::dropClient(int row)
{
    const int socket = clients_[size_t(row)].socket.toInt();
    clients_.erase(clients_.begin() + row);
    const auto link = tlsLinks_.find(socket);
    if (link != tlsLinks_.end()) {
        link->second->onClosed = nullptr;
        link->second->onText = nullptr;
        link->second->deleteLater();
        link->second->close();
        tlsLinks_.erase(link);
        return;
    }
    ClientServer.Disconnect(socket);
}

void TDataConnection::ClientServerClose(QObject*, int Socket)
{
    const int row = clientRow(Socket);
    if (row >= 0)
        clients_.erase(clients_.begin() + row);
}

void TDataConnection::ClientServerData(QObject*, int Socket)
{
    const int row = clientRow(Socket);
    if (row < 0) {
        ClientServer.Read(Socket);
        ClientServer.Disconnect(Socket);
        return;
    }
    if (!clients_[size_t(row)].seenData) {
        clients_[size_t(row)].seenData = true;
        if (tls_ && ClientServer.Peek(Socket).startsWith(kTlsHandshake)) {
            startTls(Socket);
            return;
        }
    }
    const QString data = ClientServer.Read(Socket);
    if (data.isEmpty())
        return;
    const bool local = isLoopback(ClientServer.PeerToAddress(Socket));
    handleClientText(Socket, data, local, [this, Socket](const QString& reply) { ClientServer.Write(Socket, reply); });
}

void TDataConnection::handleClientText(int socket, const QString& data, bool secure,
                                       const std::function<void(const QString&)>& send)
{
    const int row = clientRow(socket);
    if (row < 0)
        return;
    const QString key = installConfig_ ? installConfig_->protocolKey : QString();
    const QString address = clients_[size_t(row)].address;
    QString buffer = clients_[size_t(row)].buffer + data;
    for (int frames = 0; frames < kMaxFramesPerRead; ++frames) {
        const qsizetype end = buffer.indexOf(QLatin1Char('#'));
        if (end < 0)
            break;
        const QString decoded = net::DecodeMessage(buffer.left(end), key);
        if (decoded.startsWith(kRequestPrefix)) {
            send(net::EncodeMessage(answerRequest(decoded, secure, address), key) + QLatin1Char('#'));
            // A peer that does not read its answers is dropped by the send.
            if (clientRow(socket) < 0)
                return;
        }
        buffer.remove(0, end + 1);
    }
    // A peer that never ends its message cannot grow the buffer without bound.
    if (buffer.size() > kMaxClientBuffer)
        buffer.clear();
    ClientRow& r = clients_[size_t(clientRow(socket))];
    r.buffer = buffer;
    r.lastActivity = r.lastHeard = TickCount();
}

QString TDataConnection::answerRequest(const QString& request, bool secure, const QString& address)
{
    const QString tick = QString::number(TickCount());
    const QString refused = QStringLiteral("^C_EroareAutentificare_Vandrel__[1]") + tick + QStringLiteral("[2]");
    // Said at once rather than left to the client's wait for an answer: a
    // client that reads only the refusal's beginning still stops waiting.
    const QString databaseDown = refused + QLatin1String(net::kLogonDatabaseDown) + QStringLiteral("[3]");
    if (!AppStarted)
        return databaseDown;
    // The acceptance carries the database password: a client that is
    // neither on this computer nor behind TLS is never accepted.
    if (!secure)
        return refused;

    const QString login = substr(1, request);
    const QString hash = substr(2, request);
    // A throttled attempt is answered at once, as a wrong password.
    if (!logonThrottle_.mayTry(login, address))
        return refused;
    QString name, type, rights, cnp;
    {
        DbOperation op = database();
        if (!op.ok())
            return databaseDown;
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT C2, C3, C4, CNP FROM Users WHERE %1 = %2 AND C1 = ?")
                      .arg(op.dialect().lower(QStringLiteral("C0")), op.dialect().lower(QStringLiteral("?"))) +
                  op.dialect().limit(1));
        q.addBindValue(login);
        q.addBindValue(hash);
        if (!op.exec(q))
            return databaseDown;
        if (!q.next()) {
            logonThrottle_.failed(login, address);
            return refused;
        }
        logonThrottle_.succeeded(login, address);
        const QVariant c4 = q.value(2);
        if (c4.isNull() || VerificareUserRestrictionat(c4.toString()))
            return QStringLiteral("^C_RestrictionareAutentificare_Vandrel_[1]") + tick + QStringLiteral("[2]");
        name = q.value(0).toString();
        type = q.value(1).toString();
        rights = CitesteSetariAdv(c4.toString());
        cnp = q.value(3).toString();
    }

    // The connection as this server made it. The embedded database is a
    // file on this computer and has no password.
    QString server, user, password;
    if (params_.isEmbedded()) {
        server = params_.sqliteFile;
    } else {
        server = serverSetting_;
        user = params_.user;
        password = params_.password;
    }
    return QStringLiteral("^C_Autentificare_Vandrel_[1]") + server + QStringLiteral("[2]") +
           (params_.isEmbedded() ? QLatin1String(db::kPhonebookDatabaseName) : params_.database) +
           QStringLiteral("[3]") + user + QStringLiteral("[4]") + password + QStringLiteral("[5]") + name +
           QStringLiteral("[6]") + type + QStringLiteral("[7]") + rights + QStringLiteral("[8]") + cnp +
           QStringLiteral("[9][10]") + tick + QStringLiteral("[11]");
}

bool TDataConnection::startTls(int socket)
{
    if (!ClientServer.Release(socket))
        return false;
    auto* link = new TlsClientLink(socket, *tls_, options_.clientLimits.maxUnreadReplies, this);
    link->onText = [this, link](int s, const QString& text) {
        handleClientText(s, text, true, [link](const QString& reply) { link->send(reply); });
    };
    link->onClosed = [this](int s) { tlsClosed(s); };
    if (!link->start()) {
        delete link;
        ClientServerClose(&ClientServer, socket);
        return false;
    }
    tlsLinks_[socket] = link;
    return true;
}

void TDataConnection::tlsClosed(int socket)
{
    ClientServerClose(&ClientServer, socket);
    auto it = tlsLinks_.find(socket);
    if (it == tlsLinks_.end())
        return;
    it->second->deleteLater();  // it is the sender of this call
    tlsLinks_.erase(it);
}

void TDataConnection::closeTlsLinks()
{
    for (auto& [socket, link] : tlsLinks_) {
        Q_UNUSED(socket);
        link->onClosed = nullptr;
        delete link;
    }
    tlsLinks_.clear();
}

void TDataConnection::TMCheckClientsTimer()
{
    const quint32 now = TickCount();
    const size_t rows = std::min(clients_.size(), size_t(kMaxRowsPerCheck));
    for (size_t i = 0; i < rows; ++i) {
        if (quint32(now - clients_[i].lastActivity) > quint32(options_.timings.clientIdle)) {
            clients_[i].buffer.clear();
            clients_[i].lastActivity = now;
        }
    }
    if (ClientServer.SocketState() != net::ssListening) {
        ClientServer.Close();
        ClientServer.Port = GetParam_String(QStringLiteral("Clients connection port"), QStringLiteral("9090"));
        try {
            ClientServer.Open();
        } catch (const std::invalid_argument&) {
            // no port yet (settings not read) or a setting that is no port
        }
    }
}

void TDataConnection::closeSilentClients()
{
    // A logon is one short exchange: a connection silent for long only
    // holds a descriptor. It goes at its deadline rather than at a periodic
    // check, which would let it stay for up to a period more.
    const quint32 now = TickCount();
    const auto limit = quint32(options_.timings.clientIdleClose);
    quint32 next = limit;
    for (size_t i = clients_.size(); i-- > 0;) {
        const quint32 silent = now - clients_[i].lastHeard;
        if (silent > limit)
            dropClient(int(i));
        else
            next = std::min(next, limit - silent);
    }
    // Connections that fall silent together are closed together: at most
    // sixty checks per period.
    if (!clients_.empty())
        silentClients_.start(int(std::max(next + 1, limit / 60)));
}

}  // namespace vandrel::core
