#pragma once

// The system's own TCP components: non-blocking IPv4 sockets whose events
// (read, accept, connect, close) are delivered on the thread that owns the
// component, through its event loop. States, events, their order and the
// Winsock error codes and texts are the ones the desktop client and the
// server have always shared; errno values are mapped onto those codes.
//
// Text on the wire is UTF-8, on both ends of every connection these
// components make (desktop-client logons, SMS gateway lines).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringDecoder>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

struct sockaddr_in;
class QSocketNotifier;

namespace vandrel::net {

enum TSocketState { ssNotStarted, ssClosed, ssConnected, ssListening, ssOpen };

using TOnError = std::function<void(QObject* Sender, int Error, const QString& Msg)>;
using TOnData = std::function<void(QObject* Sender, int Socket)>;
using TOnAccept = TOnData;
using TOnConnect = TOnData;
using TOnClose = TOnData;

// Socket events, as numbered by the notification scheme.
enum TSocketEvent { FD_READ_EVENT = 1, FD_ACCEPT_EVENT = 8, FD_CONNECT_EVENT = 16, FD_CLOSE_EVENT = 32 };

// Winsock error codes that the components produce themselves.
inline constexpr int WSAEWOULDBLOCK_CODE = 10035;
inline constexpr int WSAENETDOWN_CODE = 10050;
inline constexpr int WSAENOTCONN_CODE = 10057;

// The socket handles of a server's accepted clients, in order of acceptance.
class TClientList {
public:
    bool Add(int Socket);
    void Delete(int Socket);
    void Clear() { FSockets.clear(); }
    int IndexOf(int Socket) const { return int(FSockets.indexOf(Socket)); }
    int operator[](int i) const { return FSockets.at(i); }
    int Count() const { return int(FSockets.size()); }

private:
    QList<int> FSockets;
};

class TCustomWSocket : public QObject {
    Q_OBJECT
public:
    explicit TCustomWSocket(QObject* AOwner = nullptr);
    ~TCustomWSocket() override;

    TOnError OnError;

    QString Version() const { return FVersion; }
    QString Description() const { return FDescription; }
    QString SystemStatus() const { return FSystemStatus; }
    int MaxSockets() const { return FMaxSockets; }
    int MaxUDPSize() const { return FMaxUDPSize; }
    int LocalSocket() const { return FLocalSocket; }
    TSocketState SocketState() const { return FSocketState; }
    int LastError() const { return FLastError; }
    QString LocalHostName();
    QString LocalHostAddress();

    // The text of LastError.
    QString ErrorText() const { return ErrorText(FLastError); }
    static QString ErrorText(int code);
    // The Winsock code of an errno value (and of a getaddrinfo result, with
    // resolver set).
    static int WinsockError(int err, bool resolver = false);

    // Bytes that a socket has not taken yet may wait up to this many per
    // socket (0: no bound).
    qsizetype MaxPendingBytes = 0;
    qsizetype PendingBytes(int socket) const;

    // Address texts of a socket's ends; empty for -1 or when the lookup fails.
    QString SocketToName(int socket);
    QString SocketToAddress(int socket);
    QString SocketToPort(int socket);
    QString PeerToName(int socket);
    QString PeerToAddress(int socket);
    QString PeerToPort(int socket);

protected:
    bool GetSockAddrIn(const QString& Host, const QString& Port, sockaddr_in& SockAddrIn);
    bool GetAnySockAddrIn(const QString& Port, sockaddr_in& SockAddrIn);
    bool GetBroadcastSockAddrIn(const QString& Port, sockaddr_in& SockAddrIn);
    QString SockAddrInToName(const sockaddr_in& SockAddrIn);
    static QString SockAddrInToAddress(const sockaddr_in& SockAddrIn);
    static QString SockAddrInToPort(const sockaddr_in& SockAddrIn);

    // Cancels the socket's notifications, shuts its sending side down, reads
    // what has arrived and closes it; socket becomes -1. A failure is
    // reported and leaves socket as it was.
    bool CloseSocketGracefully(int& socket);
    // Sends everything: what the socket does not take now is queued and
    // sent, in order, as soon as it is writable again. False, with the
    // socket's queue dropped, when the queue would grow beyond
    // MaxPendingBytes: the peer does not read, and its owner lets it go.
    bool SendBuffer(int socket, int flags, const QByteArray& bytes);
    // One receive of up to 4096 bytes; empty when the peer closed or nothing
    // is waiting.
    QByteArray ReceiveBuffer(int socket, int flags);
    QString ReadText(int socket, bool peek);
    void SocketError(int code);

    // Registers socket for the events in mask (FD_*_EVENT bits); 0 cancels.
    void AsyncSelect(int socket, int mask);
    // Drops what the component keeps for a socket that it no longer owns.
    void Forget(int socket);

    // The component's event handler (the hidden window's procedure).
    virtual void SocketEvent(int socket, int event, int error) = 0;

    int FProtocol = 0;
    int FType = 3;
    int FLocalSocket = -1;
    TSocketState FSocketState = ssNotStarted;
    int FLastError = 0;

private:
    struct Watch;
    void notified(int socket, bool read);
    void readReady(int socket);
    void writeReady(int socket);
    bool flushPending(int socket);
    bool portNumber(const QString& Port, quint16& port);

    QString FVersion;
    QString FDescription;
    QString FSystemStatus;
    int FMaxSockets = 0;
    int FMaxUDPSize = 0;
    std::unique_ptr<char[]> FReadBuffer;
    std::map<int, std::unique_ptr<Watch>> watches_;
    std::map<int, QStringDecoder> decoders_;
};

// One outgoing connection.
class TNetClient : public TCustomWSocket {
    Q_OBJECT
public:
    explicit TNetClient(QObject* AOwner = nullptr);
    ~TNetClient() override;

    QString Host;
    QString Port;
    TOnData OnData;
    TOnConnect OnConnect;
    TOnClose OnClose;

    // From ssClosed only: starts a non-blocking connect (ssOpen). A Port that
    // is neither a service name nor a number throws std::invalid_argument.
    void Open();
    void Close();
    // Only while connected; dropped otherwise. A peer that leaves more than
    // MaxPendingBytes unread is let go: OnClose, then Close.
    void Write(const QString& Data);
    QString Read() { return ReadText(FLocalSocket, false); }
    QString Peek() { return ReadText(FLocalSocket, true); }
    QString PeerAddress() { return PeerToAddress(FLocalSocket); }
    QString PeerPort() { return PeerToPort(FLocalSocket); }

protected:
    void SocketEvent(int socket, int event, int error) override;
};

// A listening socket and its accepted clients.
class TNetServer : public TCustomWSocket {
    Q_OBJECT
public:
    explicit TNetServer(QObject* AOwner = nullptr);
    ~TNetServer() override;

    QString Port;
    TOnData OnData;
    TOnAccept OnAccept;
    TOnClose OnClose;
    const TClientList& Clients() const { return FClients; }

    // From ssClosed only: listens on Port on every local IPv4 address. A
    // Port that is neither a service name nor a number throws
    // std::invalid_argument.
    void Open();
    void Close();
    // Only to a socket in Clients. A client that leaves more than
    // MaxPendingBytes unread is dropped: OnClose, then Disconnect.
    void Write(int Socket, const QString& Data);
    QString Read(int Socket) { return ReadText(Socket, false); }
    QString Peek(int Socket) { return ReadText(Socket, true); }
    void Disconnect(int Socket);
    // Takes Socket out of Clients and stops its notifications without
    // closing it: the caller owns it from now on. False when it is not a client.
    bool Release(int Socket);

    // The kernel's send buffer of each accepted client, in bytes (0: the
    // system's, which grows to megabytes for a peer that does not read).
    int ClientSendBuffer = 0;

    // A failing accept for want of descriptors or memory is not retried at
    // once (that would spin): the listener rests from the first of these
    // milliseconds, doubling up to the second, until an accept succeeds.
    int AcceptBackoffFirstMs = 100;
    int AcceptBackoffMaxMs = 2000;
    // Accepts that failed so, since the server was created (diagnostics).
    int FailedAccepts() const { return failedAccepts_; }

protected:
    void SocketEvent(int socket, int event, int error) override;

    static constexpr int kListenBacklog = 128;
    static constexpr int kAcceptsPerEvent = 64;

private:
    void acceptWaiting();
    // False when nothing more can be accepted now.
    bool acceptOne();
    void restAfterFailedAccept();

    TClientList FClients;
    QTimer* acceptRest_ = nullptr;
    int acceptBackoffMs_ = 0;
    int failedAccepts_ = 0;
};

}  // namespace vandrel::net
