#pragma once

#include <QString>

#include <memory>

namespace vandrel::webforms {

class Application;

// What the server fills in before starting the listeners.
struct ListenerConfig {
    QString bindAddress = QStringLiteral("0.0.0.0");
    int httpPort = 8080;       // 0: any free port (tests)
    int httpsPort = 0;         // -1 or 0 with no certificate: no HTTPS
    bool https = false;        // listen on httpsPort with the files below
    QString certificateFile;   // PEM
    QString keyFile;           // PEM, possibly encrypted
    QString rootFile;          // PEM chain sent after the certificate
    QString keyPassword;
    // With HTTPS on: plain HTTP is refused (pages redirect to HTTPS).
    bool blockPlainHttp = false;
    // Workers: each serves one connection at a time, and a request that
    // waits for its session blocks one, so there are many.
    int workerThreads = 128;
    int keepAliveSeconds = 5;
    int maxBodyBytes = 1 << 20;
};

// The HTTP and HTTPS listeners feeding one application (cpp-httplib with
// OpenSSL underneath: TLS 1.2 or newer, TCP no-delay).
class Listeners {
public:
    explicit Listeners(Application& app);
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // Binds the ports and starts serving; false with error() on failure
    // (then nothing listens).
    bool start(const ListenerConfig& config);
    void stop();
    bool isRunning() const;
    QString error() const;
    int httpPort() const;   // the bound ports, 0 when not listening
    int httpsPort() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace vandrel::webforms
