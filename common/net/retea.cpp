#include "retea.h"

#include "handler_guard.h"

#include <QHash>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vandrel::net {

namespace {

constexpr int kReadBufferSize = 4096;

bool wouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

}  // namespace

// ---------------------------------------------------------------- TClientList

bool TClientList::Add(int Socket)
{
    FSockets.append(Socket);
    return true;
}

void TClientList::Delete(int Socket)
{
    const qsizetype i = FSockets.indexOf(Socket);
    if (i >= 0)
        FSockets.removeAt(i);
}

// ------------------------------------------------------------- TCustomWSocket

// What the component keeps per socket: its registered events, the notifiers
// that stand for them and the bytes that the socket has not taken yet.
struct TCustomWSocket::Watch {
    int mask = 0;
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
    bool connectPending = false;  // a connect registered and not yet reported
    bool closeReported = false;
    QByteArray pending;
};

TCustomWSocket::TCustomWSocket(QObject* AOwner) : QObject(AOwner), FReadBuffer(new char[kReadBufferSize])
{
    // The POSIX sockets need no start-up; they report what the start-up of
    // the Winsock 1.1 components reported.
    FVersion = QStringLiteral("1.1");
    FDescription = QStringLiteral("POSIX sockets");
    FSystemStatus = QStringLiteral("Running");
    rlimit files{};
    FMaxSockets = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY ? int(files.rlim_cur)
                                                                                             : 1024;
    FMaxUDPSize = 65507;
    FSocketState = ssClosed;
}

TCustomWSocket::~TCustomWSocket()
{
    OnError = nullptr;
    if (FLocalSocket != -1)
        CloseSocketGracefully(FLocalSocket);
    for (auto& [socket, w] : watches_) {
        Q_UNUSED(socket);
        delete w->read;
        delete w->write;
    }
}

QString TCustomWSocket::ErrorText(int code)
{
    static const QHash<int, QString> texts = {
        {10004, QStringLiteral("Sistem intrerupt")},
        {10009, QStringLiteral("Numar de fisier eronat")},
        {10013, QStringLiteral("Acces restrictionat")},
        {10014, QStringLiteral("Adresa gresita")},
        {10022, QStringLiteral("Argument invalid")},
        {10024, QStringLiteral("Prea multe fisiere deschise")},
        {10035, QStringLiteral("Operatia poate fi blocata")},
        {10036, QStringLiteral("Operatia este in progres")},
        {10037, QStringLiteral("Operatia deja este in progres")},
        {10038, QStringLiteral("Socket necunoscut")},
        {10039, QStringLiteral("Lipsa adresa destinatie")},
        {10040, QStringLiteral("Mesaj prea lung")},
        {10041, QStringLiteral("Tip protocol gresit pentru Socket")},
        {10042, QStringLiteral("Protocol nedisponibil")},
        {10043, QStringLiteral("Protocol necunoscut")},
        {10044, QStringLiteral("Socket necunoscut")},
        {10045, QStringLiteral("Operatie nepermisa pentru Socket")},
        {10046, QStringLiteral("Protocol necunoscut")},
        {10047, QStringLiteral("Adresa necunoscuta")},
        {10048, QStringLiteral("Adresa utilizata")},
        {10049, QStringLiteral("Adresa nealocabila")},
        {10050, QStringLiteral("Retea cazuta")},
        {10051, QStringLiteral("Retea nedisponibila")},
        {10052, QStringLiteral("Retea cazuta in urma unei resetari")},
        {10053, QStringLiteral("Conectare refuzata datorata software-ului")},
        {10054, QStringLiteral("Conectare resetata")},
        {10055, QStringLiteral("Spatiu de memorie ocupat")},
        {10056, QStringLiteral("Socket-ul este deja conectat")},
        {10057, QStringLiteral("Socket-ul nu este conectat")},
        {10058, QStringLiteral("Nu se pot trimite date dupa inchiderea Socket-ului")},
        {10059, QStringLiteral("Prea multe referinte")},
        {10060, QStringLiteral("Timp expirat pentru conectare")},
        {10061, QStringLiteral("Conectare refuzata")},
        {10062, QStringLiteral("Prea multe nivele de legatura")},
        {10063, QStringLiteral("Nume fisier prea lung")},
        {10064, QStringLiteral("Server deconectat")},
        {10065, QStringLiteral("Nu exista nici o cale catre Server")},
        {10066, QStringLiteral("Directorul nu este gol")},
        {10067, QStringLiteral("Prea multe procese")},
        {10068, QStringLiteral("Prea multi utilizatori")},
        {10069, QStringLiteral("Spatiu Disk insuficient")},
        {10070, QStringLiteral("Identificator fisier NFS vechi")},
        {10071, QStringLiteral("Pre multe nivele")},
        {10091, QStringLiteral("Reteaua nu este utiliza")},
        {10092, QStringLiteral("Winsock DLL nu accepta aceasta aplicatie")},
        {10093, QStringLiteral("Winsock nu este initializat")},
        {11001, QStringLiteral("Server-ul nu este gasit")},
        {11002, QStringLiteral("Server-ul nu este gasit, mai incercati")},
        {11003, QStringLiteral("Eroare necunoscuta")},
        {11004, QStringLiteral("Nu exista date pentru inregistrare respectiva")},
    };
    return texts.value(code, QStringLiteral("Not a Winsock error"));
}

int TCustomWSocket::WinsockError(int err, bool resolver)
{
    if (resolver) {
        switch (err) {
        case EAI_NONAME: return 11001;
        case EAI_AGAIN: return 11002;
        case EAI_NODATA:
        case EAI_ADDRFAMILY: return 11004;
        case EAI_SYSTEM: return WinsockError(errno);
        default: return 11003;
        }
    }
    switch (err) {
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES:
    case EPERM: return 10013;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE:
    case ENFILE: return 10024;
    case EAGAIN: return 10035;
    case EINPROGRESS: return 10036;
    case EALREADY: return 10037;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return 10040;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case ESOCKTNOSUPPORT: return 10044;
    case EOPNOTSUPP: return 10045;
    case EPFNOSUPPORT: return 10046;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return 10048;
    case EADDRNOTAVAIL: return 10049;
    case ENETDOWN: return 10050;
    case ENETUNREACH: return 10051;
    case ENETRESET: return 10052;
    case ECONNABORTED: return 10053;
    case ECONNRESET:
    case EPIPE: return 10054;
    case ENOBUFS:
    case ENOMEM: return 10055;
    case EISCONN: return 10056;
    case ENOTCONN: return 10057;
    case ESHUTDOWN: return 10058;
    case ETOOMANYREFS: return 10059;
    case ETIMEDOUT: return 10060;
    case ECONNREFUSED: return 10061;
    case ELOOP: return 10062;
    case ENAMETOOLONG: return 10063;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return 10065;
    case ENOTEMPTY: return 10066;
    case EUSERS: return 10068;
    case EDQUOT: return 10069;
    case ESTALE: return 10070;
    case EREMOTE: return 10071;
    default: return err;  // not a Winsock code: ErrorText says so
    }
}

void TCustomWSocket::SocketError(int code)
{
    FLastError = code;
    if (OnError)
        OnError(this, code, ErrorText(code));
}

bool TCustomWSocket::portNumber(const QString& Port, quint16& port)
{
    const char* protocol = nullptr;
    if (FProtocol == IPPROTO_TCP)
        protocol = "tcp";
    else if (FProtocol == IPPROTO_UDP)
        protocol = "udp";
    else if (const protoent* p = ::getprotobynumber(FProtocol))
        protocol = p->p_name;
    const QByteArray name = Port.toUtf8();
    if (!name.isEmpty()) {
        if (const servent* s = ::getservbyname(name.constData(), protocol)) {
            port = ntohs(quint16(s->s_port));
            return true;
        }
    }
    bool ok = false;
    const uint n = Port.trimmed().toUInt(&ok);
    if (!ok || n > 65535)
        throw std::invalid_argument("'" + Port.toStdString() + "' is not a valid port");
    port = quint16(n);
    return true;
}

bool TCustomWSocket::GetSockAddrIn(const QString& Host, const QString& Port, sockaddr_in& SockAddrIn)
{
    std::memset(&SockAddrIn, 0, sizeof SockAddrIn);
    SockAddrIn.sin_family = AF_INET;
    quint16 port = 0;
    if (!portNumber(Port, port))
        return false;
    SockAddrIn.sin_port = htons(port);
    const QByteArray host = Host.toUtf8();
    if (::inet_pton(AF_INET, host.constData(), &SockAddrIn.sin_addr) == 1)
        return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (rc != 0 || !found) {
        SocketError(WinsockError(rc, true));
        return false;
    }
    SockAddrIn.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return true;
}

bool TCustomWSocket::GetAnySockAddrIn(const QString& Port, sockaddr_in& SockAddrIn)
{
    std::memset(&SockAddrIn, 0, sizeof SockAddrIn);
    SockAddrIn.sin_family = AF_INET;
    quint16 port = 0;
    if (!portNumber(Port, port))
        return false;
    SockAddrIn.sin_port = htons(port);
    SockAddrIn.sin_addr.s_addr = htonl(INADDR_ANY);
    return true;
}

bool TCustomWSocket::GetBroadcastSockAddrIn(const QString& Port, sockaddr_in& SockAddrIn)
{
    if (!GetAnySockAddrIn(Port, SockAddrIn))
        return false;
    SockAddrIn.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    return true;
}

QString TCustomWSocket::SockAddrInToName(const sockaddr_in& SockAddrIn)
{
    char host[NI_MAXHOST];
    if (::getnameinfo(reinterpret_cast<const sockaddr*>(&SockAddrIn), sizeof SockAddrIn, host, sizeof host, nullptr,
                      0, NI_NAMEREQD) != 0)
        return QString();
    return QString::fromUtf8(host);
}

QString TCustomWSocket::SockAddrInToAddress(const sockaddr_in& SockAddrIn)
{
    char text[INET_ADDRSTRLEN];
    if (!::inet_ntop(AF_INET, &SockAddrIn.sin_addr, text, sizeof text))
        return QString();
    return QString::fromLatin1(text);
}

QString TCustomWSocket::SockAddrInToPort(const sockaddr_in& SockAddrIn)
{
    return QString::number(ntohs(SockAddrIn.sin_port));
}

namespace {

bool localEnd(int socket, sockaddr_in& a)
{
    socklen_t len = sizeof a;
    return socket != -1 && ::getsockname(socket, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET;
}

bool remoteEnd(int socket, sockaddr_in& a)
{
    socklen_t len = sizeof a;
    return socket != -1 && ::getpeername(socket, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET;
}

}  // namespace

QString TCustomWSocket::SocketToName(int socket)
{
    sockaddr_in a{};
    return localEnd(socket, a) ? SockAddrInToName(a) : QString();
}

QString TCustomWSocket::SocketToAddress(int socket)
{
    sockaddr_in a{};
    return localEnd(socket, a) ? SockAddrInToAddress(a) : QString();
}

QString TCustomWSocket::SocketToPort(int socket)
{
    sockaddr_in a{};
    return localEnd(socket, a) ? SockAddrInToPort(a) : QString();
}

QString TCustomWSocket::PeerToName(int socket)
{
    sockaddr_in a{};
    return remoteEnd(socket, a) ? SockAddrInToName(a) : QString();
}

QString TCustomWSocket::PeerToAddress(int socket)
{
    sockaddr_in a{};
    return remoteEnd(socket, a) ? SockAddrInToAddress(a) : QString();
}

QString TCustomWSocket::PeerToPort(int socket)
{
    sockaddr_in a{};
    return remoteEnd(socket, a) ? SockAddrInToPort(a) : QString();
}

QString TCustomWSocket::LocalHostName()
{
    char name[256];
    if (::gethostname(name, sizeof name) != 0) {
        SocketError(WinsockError(errno));
        return QString();
    }
    name[sizeof name - 1] = 0;
    return QString::fromUtf8(name);
}

QString TCustomWSocket::LocalHostAddress()
{
    const QByteArray name = LocalHostName().toUtf8();
    if (name.isEmpty())
        return QString();
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.constData(), nullptr, &hints, &found) != 0 || !found)
        return QString();
    const QString address = SockAddrInToAddress(*reinterpret_cast<const sockaddr_in*>(found->ai_addr));
    ::freeaddrinfo(found);
    return address;
}

void TCustomWSocket::AsyncSelect(int socket, int mask)
{
    auto it = watches_.find(socket);
    if (mask == 0) {
        if (it == watches_.end())
            return;
        Watch& w = *it->second;
        w.mask = 0;
        w.connectPending = false;
        // A notifier may be the sender of the event being handled now.
        for (QSocketNotifier** n : {&w.read, &w.write}) {
            if (*n) {
                (*n)->setEnabled(false);
                (*n)->disconnect();
                (*n)->deleteLater();
                *n = nullptr;
            }
        }
        return;
    }
    if (it == watches_.end())
        it = watches_.emplace(socket, std::make_unique<Watch>()).first;
    Watch& w = *it->second;
    w.mask = mask;
    w.closeReported = false;
    w.connectPending = (mask & FD_CONNECT_EVENT) != 0;
    if (!w.read) {
        w.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        connect(w.read, &QSocketNotifier::activated, this, [this, socket] { notified(socket, true); });
    }
    if (!w.write) {
        w.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        connect(w.write, &QSocketNotifier::activated, this, [this, socket] { notified(socket, false); });
    }
    // While a connect is under way only its outcome is reported: a refused
    // connect is a connect event with its error, not a close.
    w.read->setEnabled(!w.connectPending && (mask & (FD_READ_EVENT | FD_ACCEPT_EVENT | FD_CLOSE_EVENT)));
    w.write->setEnabled(w.connectPending || !w.pending.isEmpty());
}

void TCustomWSocket::Forget(int socket)
{
    AsyncSelect(socket, 0);
    watches_.erase(socket);
    decoders_.erase(socket);
}

// Every event of the component, and so every handler of its owner, starts here.
void TCustomWSocket::notified(int socket, bool read)
{
    RunHandler(objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName(), [&] {
        if (read)
            readReady(socket);
        else
            writeReady(socket);
    });
}

qsizetype TCustomWSocket::PendingBytes(int socket) const
{
    const auto it = watches_.find(socket);
    return it == watches_.end() ? 0 : it->second->pending.size();
}

void TCustomWSocket::readReady(int socket)
{
    auto it = watches_.find(socket);
    if (it == watches_.end())
        return;
    Watch& w = *it->second;
    if (w.mask & FD_ACCEPT_EVENT) {
        SocketEvent(socket, FD_ACCEPT_EVENT, 0);
        return;
    }
    char probe;
    const ssize_t n = ::recv(socket, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        // Like the window-message scheme: one read event until the owner
        // receives, so an owner that reads later is not flooded.
        w.read->setEnabled(false);
        if (w.mask & FD_READ_EVENT)
            SocketEvent(socket, FD_READ_EVENT, 0);
        return;
    }
    if (n < 0 && (wouldBlock(errno) || errno == EINTR))
        return;
    const int error = n == 0 ? 0 : WinsockError(errno);
    w.read->setEnabled(false);
    w.closeReported = true;
    if (w.mask & FD_CLOSE_EVENT)
        SocketEvent(socket, FD_CLOSE_EVENT, error);
}

void TCustomWSocket::writeReady(int socket)
{
    auto it = watches_.find(socket);
    if (it == watches_.end())
        return;
    Watch& w = *it->second;
    if (w.connectPending) {
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
            err = errno;
        w.connectPending = false;
        w.write->setEnabled(!w.pending.isEmpty());
        // A failed connect reports nothing more until the owner closes.
        w.read->setEnabled(err == 0 && (w.mask & (FD_READ_EVENT | FD_CLOSE_EVENT)));
        if (w.mask & FD_CONNECT_EVENT)
            SocketEvent(socket, FD_CONNECT_EVENT, err ? WinsockError(err) : 0);
        return;
    }
    if (flushPending(socket)) {
        auto again = watches_.find(socket);
        if (again != watches_.end() && again->second->write)
            again->second->write->setEnabled(false);
    }
}

bool TCustomWSocket::flushPending(int socket)
{
    auto it = watches_.find(socket);
    if (it == watches_.end())
        return true;
    QByteArray& pending = it->second->pending;
    while (!pending.isEmpty()) {
        const ssize_t n = ::send(socket, pending.constData(), size_t(pending.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            pending.remove(0, n);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (wouldBlock(errno))
            return false;
        pending.clear();
        SocketError(WinsockError(errno));
        return true;
    }
    return true;
}

bool TCustomWSocket::SendBuffer(int socket, int flags, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return true;
    auto it = watches_.find(socket);
    if (it != watches_.end() && !it->second->pending.isEmpty()) {
        if (MaxPendingBytes > 0 && it->second->pending.size() + bytes.size() > MaxPendingBytes) {
            it->second->pending.clear();
            return false;
        }
        it->second->pending += bytes;  // behind what is already waiting
        return true;
    }
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent),
                                 flags | MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            sent += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        if (wouldBlock(errno)) {
            // The socket is full: the rest waits for it to become writable
            // instead of being dropped.
            if (MaxPendingBytes > 0 && bytes.size() - sent > MaxPendingBytes)
                return false;
            if (it == watches_.end())
                it = watches_.emplace(socket, std::make_unique<Watch>()).first;
            Watch& w = *it->second;
            w.pending = bytes.mid(sent);
            if (!w.write) {
                w.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
                connect(w.write, &QSocketNotifier::activated, this, [this, socket] { notified(socket, false); });
            }
            w.write->setEnabled(true);
            return true;
        }
        SocketError(WinsockError(errno));
        return true;
    }
    return true;
}

QByteArray TCustomWSocket::ReceiveBuffer(int socket, int flags)
{
    const ssize_t n = ::recv(socket, FReadBuffer.get(), kReadBufferSize, flags | MSG_DONTWAIT);
    const int err = errno;
    auto it = watches_.find(socket);
    if (it != watches_.end()) {
        Watch& w = *it->second;
        if (w.read && !w.connectPending && !w.closeReported && (w.mask & (FD_READ_EVENT | FD_CLOSE_EVENT)))
            w.read->setEnabled(true);
    }
    if (n > 0)
        return QByteArray(FReadBuffer.get(), n);
    if (n < 0 && !wouldBlock(err))
        SocketError(WinsockError(err));
    return QByteArray();
}

QString TCustomWSocket::ReadText(int socket, bool peek)
{
    const QByteArray bytes = ReceiveBuffer(socket, peek ? MSG_PEEK : 0);
    if (peek)
        return QString::fromUtf8(bytes);
    // A character split between two receives is joined by the socket's decoder.
    auto it = decoders_.find(socket);
    if (it == decoders_.end())
        it = decoders_.emplace(socket, QStringDecoder(QStringDecoder::Utf8)).first;
    return it->second.decode(bytes);
}

bool TCustomWSocket::CloseSocketGracefully(int& socket)
{
    if (socket == -1)
        return true;
    flushPending(socket);  // a last chance for what is still queued
    AsyncSelect(socket, 0);
    if (::shutdown(socket, SHUT_WR) != 0 && errno != ENOTCONN) {
        SocketError(WinsockError(errno));
        return false;
    }
    char discard[kReadBufferSize];
    while (::recv(socket, discard, sizeof discard, MSG_DONTWAIT) > 0) {
    }
    const int closed = ::close(socket);
    const int err = errno;
    // The descriptor is released even when close reports an error; keeping
    // its number would close a reused descriptor later.
    Forget(socket);
    socket = -1;
    if (closed != 0) {
        SocketError(WinsockError(err));
        return false;
    }
    return true;
}

// ----------------------------------------------------------------- TNetClient

TNetClient::TNetClient(QObject* AOwner) : TCustomWSocket(AOwner)
{
    FProtocol = IPPROTO_TCP;
    FType = SOCK_STREAM;
}

TNetClient::~TNetClient()
{
    OnData = nullptr;
    OnConnect = nullptr;
    OnClose = nullptr;
    Close();
}

void TNetClient::Open()
{
    if (FSocketState != ssClosed)
        return;
    sockaddr_in address{};
    if (!GetSockAddrIn(Host, Port, address))
        return;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        SocketError(WinsockError(errno));
        return;
    }
    AsyncSelect(s, FD_READ_EVENT | FD_CONNECT_EVENT | FD_CLOSE_EVENT);
    const int on = 1;
    if (::setsockopt(s, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on) != 0 ||
        (::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS)) {
        const int err = errno;
        Forget(s);
        ::close(s);
        SocketError(WinsockError(err));
        return;
    }
    FLocalSocket = s;
    FSocketState = ssOpen;
}

void TNetClient::Close()
{
    if (FSocketState == ssNotStarted || FSocketState == ssClosed)
        return;
    CloseSocketGracefully(FLocalSocket);
    if (FLocalSocket == -1)
        FSocketState = ssClosed;
}

void TNetClient::Write(const QString& Data)
{
    if (FSocketState != ssConnected)
        return;
    if (SendBuffer(FLocalSocket, 0, Data.toUtf8()))
        return;
    const int socket = FLocalSocket;
    if (OnClose)
        OnClose(this, socket);
    Close();
}

void TNetClient::SocketEvent(int socket, int event, int error)
{
    if (FSocketState == ssClosed)
        return;
    switch (event) {
    case FD_READ_EVENT:
        if (error)
            SocketError(error);
        else if (OnData)
            OnData(this, socket);
        break;
    case FD_CONNECT_EVENT:
        if (error) {
            SocketError(error);  // stays ssOpen; the owner closes and opens again
            break;
        }
        AsyncSelect(socket, FD_READ_EVENT | FD_CLOSE_EVENT);
        if (OnConnect)
            OnConnect(this, socket);
        // Connected only after the event: a write from the handler is dropped.
        if (FSocketState == ssOpen && FLocalSocket == socket)
            FSocketState = ssConnected;
        break;
    case FD_CLOSE_EVENT:
        if (error == WSAENETDOWN_CODE) {
            SocketError(error);
            break;
        }
        if (OnClose)
            OnClose(this, socket);
        Close();
        break;
    default:
        if (error)
            SocketError(error);
        break;
    }
}

// ----------------------------------------------------------------- TNetServer

TNetServer::TNetServer(QObject* AOwner) : TCustomWSocket(AOwner)
{
    FProtocol = IPPROTO_TCP;
    FType = SOCK_STREAM;
}

TNetServer::~TNetServer()
{
    OnData = nullptr;
    OnAccept = nullptr;
    OnClose = nullptr;
    Close();
}

void TNetServer::Open()
{
    if (FSocketState != ssClosed)
        return;
    sockaddr_in address{};
    if (!GetAnySockAddrIn(Port, address))
        return;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        SocketError(WinsockError(errno));
        return;
    }
    AsyncSelect(s, FD_ACCEPT_EVENT);
    // Windows lets a server bind a port whose old connections linger; on
    // Linux that takes this option (it does not allow two listeners).
    const int on = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // The backlog of the Winsock components (5) filled up under a crowd of
    // idle peers and turned real logons away before they were accepted.
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(s, kListenBacklog) != 0) {
        const int err = errno;
        Forget(s);
        ::close(s);
        SocketError(WinsockError(err));
        return;
    }
    FLocalSocket = s;
    FSocketState = ssListening;
}

void TNetServer::Close()
{
    if (acceptRest_)
        acceptRest_->stop();
    acceptBackoffMs_ = 0;
    if (FSocketState == ssNotStarted || FSocketState == ssClosed)
        return;
    for (int i = 0; i < FClients.Count(); ++i) {
        int s = FClients[i];
        CloseSocketGracefully(s);
    }
    FClients.Clear();
    if (CloseSocketGracefully(FLocalSocket))
        FSocketState = ssClosed;
}

void TNetServer::Write(int Socket, const QString& Data)
{
    if (FClients.IndexOf(Socket) < 0)
        return;
    if (SendBuffer(Socket, 0, Data.toUtf8()))
        return;
    if (OnClose)
        OnClose(this, Socket);
    Disconnect(Socket);
}

void TNetServer::Disconnect(int Socket)
{
    if (FClients.IndexOf(Socket) < 0)
        return;
    FClients.Delete(Socket);
    CloseSocketGracefully(Socket);
}

bool TNetServer::Release(int Socket)
{
    if (FClients.IndexOf(Socket) < 0)
        return false;
    FClients.Delete(Socket);
    Forget(Socket);
    return true;
}

void TNetServer::acceptWaiting()
{
    // A crowd of connections is taken in few events, so that the backlog
    // has room for the next ones; the bound keeps one event short.
    for (int n = 0; n < kAcceptsPerEvent && FSocketState == ssListening; ++n) {
        if (!acceptOne())
            return;
    }
}

bool TNetServer::acceptOne()
{
    int s = ::accept4(FLocalSocket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (s < 0) {
        const int err = errno;
        if (err == EINTR || err == ECONNABORTED)
            return true;
        if (wouldBlock(err))
            return false;
        if (err == EMFILE || err == ENFILE || err == ENOBUFS || err == ENOMEM)
            restAfterFailedAccept();
        SocketError(WinsockError(err));
        return false;
    }
    acceptBackoffMs_ = 0;
    AsyncSelect(s, FD_READ_EVENT | FD_CLOSE_EVENT);
    if (ClientSendBuffer > 0)
        ::setsockopt(s, SOL_SOCKET, SO_SNDBUF, &ClientSendBuffer, sizeof ClientSendBuffer);
    const int on = 1;
    if (::setsockopt(s, SOL_SOCKET, SO_OOBINLINE, &on, sizeof on) != 0) {
        SocketError(WinsockError(errno));
        Forget(s);
        ::close(s);
        return true;
    }
    if (!FClients.Add(s)) {
        CloseSocketGracefully(s);
        return true;
    }
    if (OnAccept)
        OnAccept(this, s);
    return true;
}

// The waiting connection stays in the backlog and the listener stays
// readable: asking again at once would spin the thread until a descriptor
// frees up. The listener is silenced for a while instead.
void TNetServer::restAfterFailedAccept()
{
    ++failedAccepts_;
    acceptBackoffMs_ = acceptBackoffMs_ == 0 ? AcceptBackoffFirstMs : qMin(2 * acceptBackoffMs_, AcceptBackoffMaxMs);
    AsyncSelect(FLocalSocket, 0);
    if (!acceptRest_) {
        acceptRest_ = new QTimer(this);
        acceptRest_->setSingleShot(true);
        connect(acceptRest_, &QTimer::timeout, this, [this] {
            if (FSocketState == ssListening && FLocalSocket != -1)
                AsyncSelect(FLocalSocket, FD_ACCEPT_EVENT);
        });
    }
    acceptRest_->start(acceptBackoffMs_);
}

void TNetServer::SocketEvent(int socket, int event, int error)
{
    if (FSocketState == ssClosed)
        return;
    switch (event) {
    case FD_READ_EVENT:
        if (error)
            SocketError(error);
        else if (OnData)
            OnData(this, socket);
        break;
    case FD_ACCEPT_EVENT:
        if (error) {
            SocketError(error);
            break;
        }
        acceptWaiting();
        break;
    case FD_CLOSE_EVENT:
        if (error == WSAENETDOWN_CODE) {
            SocketError(error);
            break;
        }
        if (OnClose)
            OnClose(this, socket);
        Disconnect(socket);
        break;
    default:
        if (error)
            SocketError(error);
        break;
    }
}

}  // namespace vandrel::net
