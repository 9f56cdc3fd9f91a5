#include "webforms/listeners.h"

#include "webforms/application.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include <cstring>
#include <fstream>
#include <thread>

namespace vandrel::webforms {

namespace {

HttpRequest toRequest(const httplib::Request& in, int port, bool secure)
{
    HttpRequest r;
    r.method = QString::fromStdString(in.method);
    r.path = QString::fromUtf8(in.path.data(), static_cast<qsizetype>(in.path.size()));
    const auto q = in.target.find('?');
    if (q != std::string::npos)
        r.query = QString::fromUtf8(in.target.substr(q + 1));
    for (const auto& [name, value] : in.headers) {
        QString n = QString::fromStdString(name).toLower();
        const QString v = QString::fromUtf8(value);
        if (r.headers.contains(n))
            r.headers[n] += (n == QLatin1String("cookie") ? QStringLiteral("; ") : QStringLiteral(", ")) + v;
        else
            r.headers.insert(n, v);
    }
    r.body = QByteArray(in.body.data(), static_cast<qsizetype>(in.body.size()));
    r.port = port;
    r.secure = secure;
    r.remoteAddress = QString::fromStdString(in.remote_addr);
    return r;
}

void toResponse(const HttpResponse& in, httplib::Response& out)
{
    out.status = in.status;
    for (const auto& [name, value] : in.headers)
        out.headers.emplace(name, value);
    if (!in.filePath.isEmpty()) {
        auto file = std::make_shared<std::ifstream>(in.filePath.toStdString(), std::ios::binary);
        if (!*file) {
            out.status = 404;
            out.set_content("Not found", "text/plain");
            return;
        }
        file->seekg(0, std::ios::end);
        const auto size = static_cast<size_t>(file->tellg());
        file->seekg(0);
        out.set_content_provider(size, in.contentType, [file](size_t offset, size_t length, httplib::DataSink& sink) {
            std::vector<char> buffer(std::min<size_t>(length, 64 * 1024));
            file->seekg(static_cast<std::streamoff>(offset));
            file->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            const auto got = file->gcount();
            if (got <= 0)
                return false;
            return sink.write(buffer.data(), static_cast<size_t>(got));
        });
        return;
    }
    if (!in.body.empty() || !in.contentType.empty())
        out.set_content(in.body, in.contentType.empty() ? "text/plain" : in.contentType);
}

int passwordCallback(char* buf, int size, int, void* userdata)
{
    const auto* password = static_cast<const std::string*>(userdata);
    if (!password || static_cast<int>(password->size()) >= size)
        return 0;
    std::memcpy(buf, password->data(), password->size());
    return static_cast<int>(password->size());
}

QString sslError()
{
    const unsigned long e = ERR_get_error();
    char text[256] = {};
    if (e)
        ERR_error_string_n(e, text, sizeof text);
    ERR_clear_error();
    return QString::fromLatin1(text);
}

}  // namespace

struct Listeners::Impl {
    explicit Impl(Application& a) : app(a) {}
    Application& app;
    ListenerConfig config;
    std::unique_ptr<httplib::Server> http;
    std::unique_ptr<httplib::Server> https;
    std::thread httpThread;
    std::thread httpsThread;
    int httpPort = 0;
    int httpsPort = 0;
    QString error;
    std::string keyPassword;  // only while the TLS context is set up

    void configure(httplib::Server& server, bool secure);
    bool setupTls(SSL_CTX& ctx);
};

bool Listeners::Impl::setupTls(SSL_CTX& ctx)
{
    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(&ctx, SSL_OP_NO_COMPRESSION | SSL_OP_NO_RENEGOTIATION | SSL_OP_CIPHER_SERVER_PREFERENCE);
    keyPassword = config.keyPassword.toStdString();
    SSL_CTX_set_default_passwd_cb(&ctx, passwordCallback);
    SSL_CTX_set_default_passwd_cb_userdata(&ctx, &keyPassword);
    const bool ok = [&] {
        if (SSL_CTX_use_certificate_file(&ctx, config.certificateFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1) {
            error = QStringLiteral("certificate not loaded: ") + sslError();
            return false;
        }
        if (SSL_CTX_use_PrivateKey_file(&ctx, config.keyFile.toLocal8Bit().constData(), SSL_FILETYPE_PEM) != 1) {
            error = QStringLiteral("private key not loaded (password?): ") + sslError();
            return false;
        }
        if (SSL_CTX_check_private_key(&ctx) != 1) {
            error = QStringLiteral("private key does not match the certificate");
            return false;
        }
        if (!config.rootFile.isEmpty()) {
            BIO* bio = BIO_new_file(config.rootFile.toLocal8Bit().constData(), "r");
            if (!bio) {
                error = QStringLiteral("root certificate file not readable");
                return false;
            }
            int added = 0;
            while (X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
                if (SSL_CTX_add0_chain_cert(&ctx, cert) != 1) {
                    X509_free(cert);
                    break;
                }
                ++added;
            }
            ERR_clear_error();
            BIO_free(bio);
            if (added == 0) {
                error = QStringLiteral("no certificate in the root file");
                return false;
            }
        }
        return true;
    }();
    // The password is needed only to read the key.
    SSL_CTX_set_default_passwd_cb_userdata(&ctx, nullptr);
    std::fill(keyPassword.begin(), keyPassword.end(), '\0');
    keyPassword.clear();
    return ok;
}

void Listeners::Impl::configure(httplib::Server& server, bool secure)
{
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(config.keepAliveSeconds);
    server.set_keep_alive_max_count(1000);
    server.set_payload_max_length(static_cast<size_t>(config.maxBodyBytes));
    server.set_read_timeout(30);
    server.set_write_timeout(30);
    const size_t workers = static_cast<size_t>(std::max(config.workerThreads, 4));
    server.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    auto handler = [this, secure](const httplib::Request& in, httplib::Response& out) {
        const int port = secure ? httpsPort : httpPort;
        if (!secure && config.https && config.blockPlainHttp) {
            // Plain HTTP is blocked: the browser is sent to the HTTPS port.
            if (in.method == "GET" || in.method == "HEAD") {
                HttpRequest target;
                target.headers.insert(QStringLiteral("host"), QString::fromStdString(in.get_header_value("Host")));
                target.port = httpsPort;
                target.secure = true;
                out.set_redirect(Request(target).applicationUrl().toStdString() + in.target, 301);
            } else {
                out.status = 403;
                out.set_content("HTTPS only", "text/plain");
            }
            return;
        }
        try {
            toResponse(app.handle(toRequest(in, port, secure)), out);
        } catch (const std::exception&) {
            out.status = 500;
            out.set_content("Internal error", "text/plain");
        }
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
}

Listeners::Listeners(Application& app) : d_(std::make_unique<Impl>(app)) {}

Listeners::~Listeners()
{
    stop();
}

bool Listeners::start(const ListenerConfig& config)
{
    stop();
    d_->config = config;
    d_->error.clear();
    const std::string address = config.bindAddress.toStdString();

    if (config.https) {
        d_->https = std::make_unique<httplib::SSLServer>([this](SSL_CTX& ctx) { return d_->setupTls(ctx); });
        if (!d_->https->is_valid()) {
            if (d_->error.isEmpty())
                d_->error = QStringLiteral("TLS set-up failed");
            d_->https.reset();
            return false;
        }
        d_->configure(*d_->https, true);
        const int port = config.httpsPort > 0 ? d_->https->bind_to_port(address, config.httpsPort) ? config.httpsPort : -1
                                              : d_->https->bind_to_any_port(address);
        if (port <= 0) {
            d_->error = QStringLiteral("HTTPS port %1 could not be bound").arg(config.httpsPort);
            d_->https.reset();
            return false;
        }
        d_->httpsPort = port;
    }
    d_->http = std::make_unique<httplib::Server>();
    d_->configure(*d_->http, false);
    const int port = config.httpPort > 0 ? d_->http->bind_to_port(address, config.httpPort) ? config.httpPort : -1
                                         : d_->http->bind_to_any_port(address);
    if (port <= 0) {
        d_->error = QStringLiteral("HTTP port %1 could not be bound").arg(config.httpPort);
        d_->http.reset();
        d_->https.reset();
        d_->httpsPort = 0;
        return false;
    }
    d_->httpPort = port;
    d_->httpThread = std::thread([s = d_->http.get()] { s->listen_after_bind(); });
    if (d_->https)
        d_->httpsThread = std::thread([s = d_->https.get()] { s->listen_after_bind(); });
    d_->app.startJanitor();
    return true;
}

void Listeners::stop()
{
    if (d_->http)
        d_->http->stop();
    if (d_->https)
        d_->https->stop();
    if (d_->httpThread.joinable())
        d_->httpThread.join();
    if (d_->httpsThread.joinable())
        d_->httpsThread.join();
    d_->http.reset();
    d_->https.reset();
    d_->httpPort = 0;
    d_->httpsPort = 0;
}

bool Listeners::isRunning() const
{
    return d_->http && d_->http->is_running();
}

QString Listeners::error() const
{
    return d_->error;
}

int Listeners::httpPort() const
{
    return d_->httpPort;
}

int Listeners::httpsPort() const
{
    return d_->httpsPort;
}

}  // namespace vandrel::webforms
