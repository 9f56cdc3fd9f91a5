#pragma once

#include <QString>

#include <chrono>
#include <cstddef>
#include <memory>

namespace vandrel::webforms {

class Application;

// Everything a client controls is bounded here, in one place. A limit that is
// passed is answered the standard way: 431 for a head too large or with too
// many fields, 413 for a body too large (whatever its transfer coding), 400
// for a request that does not parse; a deadline that passes closes the
// connection. Tests shorten the deadlines.
struct ListenerLimits {
    // The whole request head, from the first byte waited for (on HTTPS the
    // handshake before it too): a client that dribbles its head byte by byte
    // holds a socket no longer than this.
    std::chrono::milliseconds headDeadline = std::chrono::seconds(10);
    // The whole body, once the head is in.
    std::chrono::milliseconds bodyDeadline = std::chrono::seconds(60);
    // A kept-alive connection waiting for its next request.
    std::chrono::milliseconds keepAliveIdle = std::chrono::seconds(5);
    // An answer that makes no progress because the client does not read it.
    std::chrono::milliseconds writeDeadline = std::chrono::seconds(30);
    // After a refusal, what the client still sends is read and dropped for
    // this long, so that it can read the refusal before the connection ends.
    std::chrono::milliseconds lingerTime = std::chrono::seconds(2);
    std::size_t maxHeadBytes = 16 * 1024;
    int maxHeadFields = 100;
    std::size_t maxBodyBytes = 1024 * 1024;
    // A connection beyond its address's cap is closed as soon as it is
    // accepted. One beyond the total takes the place of the connection that
    // has waited longest for its client (a head or handshake still coming,
    // an answer not read yet, an idle kept-alive one), and is closed only
    // when every connection has its request in. An
    // idle connection costs a few KB, so the total can be large: 0 sizes it
    // from the process's descriptor limit (raised to its hard limit when the
    // listeners start), keeping a reserve for the rest of the process.
    int maxConnections = 0;
    int maxConnectionsPerAddress = 64;

    bool operator==(const ListenerLimits&) const = default;
};

// What the server fills in before starting the listeners.
struct ListenerConfig {
    QString bindAddress = QStringLiteral("0.0.0.0");
    int httpPort = 8080;       // 0: any free port (tests)
    int httpsPort = 0;         // with https: 0 or less takes any free port
    bool https = false;        // listen on httpsPort with the files below
    QString certificateFile;   // PEM
    QString keyFile;           // PEM, possibly encrypted
    QString rootFile;          // PEM chain sent after the certificate
    QString keyPassword;
    // With HTTPS listening: plain HTTP is refused (pages redirect to HTTPS).
    bool blockPlainHttp = false;
    // Threads that run the pages; a request waiting for its session holds
    // one. 0: from the machine's cores.
    int workerThreads = 0;
    // Threads that accept, read, parse and write; 0: from the machine's cores.
    int ioThreads = 0;
    ListenerLimits limits;
};

// The HTTP and HTTPS listeners feeding one application: asynchronous I/O on a
// few threads with the limits above, the pages run on a bounded pool of
// workers, so that a slow client holds a socket, never a worker. TLS 1.2 or
// newer, TCP no-delay, a listen backlog of SOMAXCONN. Each listener starts and
// fails on its own.
class Listeners {
public:
    explicit Listeners(Application& app);
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // Opens the listeners that config asks for; true when all of them
    // listen, else false with error() naming each failure (what did open
    // serves). Called again with new settings, it keeps an HTTP listener
    // whose address and port are unchanged (with its connections) and opens
    // HTTPS again, so that a failed HTTPS start is retried.
    bool start(const ListenerConfig& config);
    void stop();
    // Every listener that start() asked for listens.
    bool isRunning() const;
    QString error() const;
    int httpPort() const;   // the bound ports, 0 when not listening
    int httpsPort() const;
    // Open client connections on both ports.
    int connectionCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace vandrel::webforms
