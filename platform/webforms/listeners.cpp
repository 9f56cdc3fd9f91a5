// With beast_impl.cpp, the only file of the server that includes Boost.Beast
// and Asio: keep it so, they are heavy to compile.
#include "webforms/listeners.h"

#include "webforms/application.h"
#include "webforms/compression.h"
#include "webforms/tls_setup.h"

#include <QFile>

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vandrel::webforms {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

using Clock = std::chrono::steady_clock;
// Reads into an empty buffer ask for this much; an idle connection keeps no
// more.
constexpr std::size_t kIdleBuffer = 4 * 1024;
constexpr std::size_t kFileChunk = 64 * 1024;
// The read buffer holds a whole head and one read beyond it; a chunk header
// or trailer longer than that ends the request.
constexpr std::size_t kBufferSlack = 64 * 1024;

int fromTheMachine(int configured, int perCore, int least, int most)
{
    if (configured > 0)
        return configured;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(cores * perCore / 2, least, most);
}

// Every connection holds a descriptor, and a crowd of slow clients is what
// spends them: the soft limit (often 1024) is raised to the hard one, and the
// connection cap follows from it.
rlim_t raiseDescriptorLimit()
{
    rlimit l{};
    if (::getrlimit(RLIMIT_NOFILE, &l) != 0)
        return 1024;
    if (l.rlim_cur < l.rlim_max) {
        rlimit raised = l;
        raised.rlim_cur = l.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            l = raised;
    }
    return l.rlim_cur;
}

// A reserve stays for what else the process opens (a database connection
// per worker, files being sent, the telephony and client sockets); past
// 16 384 the bound is the memory of the connections, not descriptors.
int connectionCapFor(rlim_t descriptors)
{
    const rlim_t reserve = std::clamp<rlim_t>(descriptors / 4, 256, 1024);
    const rlim_t left = descriptors > reserve ? descriptors - reserve : 0;
    return static_cast<int>(std::clamp<rlim_t>(left, 64, 16384));
}

// A file answer: the descriptor is read chunk by chunk while the answer is
// written.
struct OpenFile {
    int fd = -1;
    std::uint64_t remaining = 0;

    OpenFile() = default;
    OpenFile(OpenFile&& o) noexcept : fd(std::exchange(o.fd, -1)), remaining(o.remaining) {}
    OpenFile& operator=(OpenFile&& o) noexcept
    {
        std::swap(fd, o.fd);
        remaining = o.remaining;
        return *this;
    }
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// An answer ready to be written: the head, and the body from one buffer or
// from a file.
struct Outgoing {
    http::response<http::buffer_body> head;
    std::string body;
    OpenFile file;
    bool headOnly = false;  // HEAD: the length of the body, not the body
};

Outgoing plainAnswer(http::status status, unsigned version, std::string text)
{
    Outgoing o;
    o.head.version(version);
    o.head.result(status);
    o.head.set(http::field::content_type, "text/plain; charset=utf-8");
    o.head.content_length(text.size());
    o.body = std::move(text);
    return o;
}

bool isToken(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               (c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c));
    });
}

bool isFieldValue(std::string_view value)
{
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// --- Engine: the I/O threads, the page workers, the connection count --------

class Engine {
public:
    Engine(Application& application, const ListenerConfig& config)
        : app(application),
          limits(config.limits),
          workerThreads(config.workerThreads),
          ioThreadCount(config.ioThreads),
          connectionCap(config.limits.maxConnections > 0 ? config.limits.maxConnections : connectionCapFor(descriptors)),
          workers(static_cast<std::size_t>(fromTheMachine(config.workerThreads, 8, 16, 64))),
          guard(asio::make_work_guard(ioc))
    {
        const int n = fromTheMachine(config.ioThreads, 1, 1, 4);
        for (int i = 0; i < n; ++i)
            ioThreads.emplace_back([this] { ioc.run(); });
    }
    ~Engine()
    {
        ioc.stop();
        for (auto& t : ioThreads)
            t.join();
        // Pages being served finish, queued ones are dropped; their answers
        // go with the connections when the I/O context goes.
        workers.stop();
        workers.join();
    }

    bool sameThreads(const ListenerConfig& c) const
    {
        return c.limits == limits && c.workerThreads == workerThreads && c.ioThreads == ioThreadCount;
    }

    // Takes a connection slot for a peer address; false when a cap is reached.
    bool admit(const std::string& address)
    {
        std::lock_guard lock(countMutex);
        if (total >= connectionCap)
            return false;
        int& n = perAddress[address];
        if (n >= limits.maxConnectionsPerAddress)
            return false;
        ++n;
        ++total;
        return true;
    }
    void release(const std::string& address)
    {
        std::lock_guard lock(countMutex);
        --total;
        if (const auto it = perAddress.find(address); it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
    }
    int connectionCount() const
    {
        std::lock_guard lock(countMutex);
        return total;
    }

    // Runs on a worker: the page layer's answer to one request.
    Outgoing serve(http::request<http::string_body>& in, int port, bool secure, const std::string& remote);

    Application& app;
    const ListenerLimits limits;
    const int workerThreads;
    const int ioThreadCount;
    // Raised before the cap is sized from it.
    const rlim_t descriptors = raiseDescriptorLimit();
    const int connectionCap;
    std::atomic<bool> blockPlainHttp{false};
    std::atomic<int> httpsPort{0};

private:
    mutable std::mutex countMutex;
    std::map<std::string, int> perAddress;
    int total = 0;

public:
    asio::thread_pool workers;
    // Last: destroying it ends the connections, which still count above.
    asio::io_context ioc;

private:
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    std::vector<std::thread> ioThreads;
};

HttpRequest toHttpRequest(const http::request<http::string_body>& in, int port, bool secure, const std::string& remote)
{
    HttpRequest r;
    r.method = QString::fromLatin1(in.method_string().data(), static_cast<qsizetype>(in.method_string().size()));
    const std::string_view target(in.target().data(), in.target().size());
    const auto q = target.find('?');
    const std::string_view path = target.substr(0, q);
    r.path = urlDecode(QByteArray(path.data(), static_cast<qsizetype>(path.size())), false);
    if (q != std::string_view::npos)
        r.query = QString::fromUtf8(target.data() + q + 1, static_cast<qsizetype>(target.size() - q - 1));
    for (const auto& f : in) {
        const QString name = QString::fromLatin1(f.name_string().data(), static_cast<qsizetype>(f.name_string().size())).toLower();
        const QString value = QString::fromUtf8(f.value().data(), static_cast<qsizetype>(f.value().size()));
        const auto existing = r.headers.find(name);
        if (existing == r.headers.end())
            r.headers.insert(name, value);
        else
            *existing += (name == QLatin1String("cookie") ? QStringLiteral("; ") : QStringLiteral(", ")) + value;
    }
    r.body = QByteArray(in.body().data(), static_cast<qsizetype>(in.body().size()));
    r.port = port;
    r.secure = secure;
    r.remoteAddress = QString::fromStdString(remote);
    return r;
}

// Plain HTTP is blocked: a browser is sent to the HTTPS port.
HttpResponse toHttps(const HttpRequest& r, std::string_view target, int httpsPort)
{
    HttpResponse answer;
    if (r.method == QLatin1String("GET") || r.method == QLatin1String("HEAD")) {
        HttpRequest to;
        to.headers.insert(QStringLiteral("host"), r.headers.value(QStringLiteral("host")));
        to.port = httpsPort;
        to.secure = true;
        answer.status = 301;
        answer.contentType.clear();
        answer.headers.emplace_back("Location", Request(to).applicationUrl().toStdString() + std::string(target));
    } else {
        answer.status = 403;
        answer.contentType = "text/plain";
        answer.body = "HTTPS only";
    }
    return answer;
}

Outgoing toOutgoing(HttpResponse answer, unsigned version, bool head)
{
    Outgoing out;
    out.head.version(version);
    out.head.result(static_cast<unsigned>(answer.status));
    out.headOnly = head;
    for (const auto& [name, value] : answer.headers) {
        // A header the layer above got wrong is dropped rather than let it
        // split the answer.
        if (isToken(name) && isFieldValue(value))
            out.head.insert(name, value);
    }
    if (!answer.filePath.isEmpty()) {
        const int fd = ::open(QFile::encodeName(answer.filePath).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            out = plainAnswer(http::status::not_found, version, "Not found");
            out.headOnly = head;
            return out;
        }
        out.file.fd = fd;
        out.file.remaining = static_cast<std::uint64_t>(st.st_size);
        out.head.set(http::field::content_type, answer.contentType);
        out.head.content_length(out.file.remaining);
        return out;
    }
    const unsigned s = static_cast<unsigned>(answer.status);
    if (!answer.body.empty() || !answer.contentType.empty())
        out.head.set(http::field::content_type, answer.contentType.empty() ? "text/plain" : answer.contentType);
    // No body and no length for the statuses that never have one.
    if (s >= 200 && s != 204 && s != 304) {
        out.head.content_length(answer.body.size());
        out.body = std::move(answer.body);
    }
    return out;
}

Outgoing Engine::serve(http::request<http::string_body>& in, int port, bool secure, const std::string& remote)
{
    const unsigned version = in.version();
    const bool head = in.method() == http::verb::head;
    Outgoing out;
    if (in.method() != http::verb::get && !head && in.method() != http::verb::post) {
        out = plainAnswer(http::status::method_not_allowed, version, "Method not allowed");
        out.head.set(http::field::allow, "GET, HEAD, POST");
    } else {
        const HttpRequest r = toHttpRequest(in, port, secure, remote);
        HttpResponse answer;
        if (!secure && blockPlainHttp) {
            answer = toHttps(r, std::string_view(in.target().data(), in.target().size()), httpsPort);
        } else {
            try {
                answer = app.handle(r);
            } catch (...) {
                // A worker must outlive whatever a page lets escape.
                answer = HttpResponse();
                answer.status = 500;
                answer.contentType = "text/plain";
                answer.body = "Internal error";
            }
            prepareForWire(r, answer);
        }
        out = toOutgoing(std::move(answer), version, head);
    }
    out.head.keep_alive(in.keep_alive());
    return out;
}

// --- One client connection ---------------------------------------------------

// Holds one of the engine's connection slots.
class Slot {
public:
    Slot(Engine& e, std::string address) : engine_(e), address_(std::move(address)) {}
    ~Slot() { engine_.release(address_); }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    const std::string& address() const { return address_; }

private:
    Engine& engine_;
    std::string address_;
};

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

template <class Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>> {
public:
    static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

    template <class... StreamArgs>
    Connection(Engine& engine, std::string address, int port, StreamArgs&&... args)
        : engine_(engine),
          limits_(engine.limits),
          slot_(engine, std::move(address)),
          port_(port),
          stream_(std::forward<StreamArgs>(args)...),
          buffer_(limits_.maxHeadBytes + kBufferSlack)
    {
    }

    void start()
    {
        asio::dispatch(stream_.get_executor(), [self = this->shared_from_this()] { self->begin(); });
    }

private:
    enum class Then { ReadBody, NextRequest, Linger };

    // Every operation completes through this one handler type, so that
    // each Beast and Asio operation is compiled once per stream type.
    using Next = void (Connection::*)(error_code, std::size_t);
    struct Step {
        std::shared_ptr<Connection> self;
        Next next;
        void operator()(error_code ec, std::size_t n = 0) const { ((*self).*next)(ec, n); }
    };
    Step step(Next next) { return Step{this->shared_from_this(), next}; }

    void begin()
    {
        if constexpr (kSecure) {
            lowest().expires_after(limits_.headDeadline);
            stream_.async_handshake(asio::ssl::stream_base::server, step(&Connection::handshaken));
        } else {
            readHead();
        }
    }

    void handshaken(error_code ec, std::size_t)
    {
        if (ec)
            return close();
        readHead();
    }

    beast::tcp_stream& lowest() { return beast::get_lowest_layer(stream_); }

    // A kept-alive connection: idle until the first byte of the next
    // request, then the head deadline runs.
    void awaitNextRequest()
    {
        if (buffer_.size() > 0)
            return readHead();
        // What a large request made the buffer grow to is not held while
        // the connection idles.
        if (buffer_.capacity() > kIdleBuffer)
            buffer_.shrink_to_fit();
        lowest().expires_after(limits_.keepAliveIdle);
        stream_.async_read_some(buffer_.prepare(beast::read_size(buffer_, kIdleBuffer)), step(&Connection::nextRequestBegins));
    }

    void nextRequestBegins(error_code ec, std::size_t n)
    {
        if (ec)
            return close();
        buffer_.commit(n);
        readHead();
    }

    void readHead()
    {
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(limits_.maxHeadBytes));
        parser_->body_limit(limits_.maxBodyBytes);
        lowest().expires_after(limits_.headDeadline);
        http::async_read_some(stream_, buffer_, *parser_, step(&Connection::headRead));
    }

    void headRead(error_code ec, std::size_t)
    {
        if (ec)
            return refuse(ec);
        if (!parser_->is_header_done())
            return http::async_read_some(stream_, buffer_, *parser_, step(&Connection::headRead));
        const auto& fields = parser_->get();
        if (std::distance(fields.begin(), fields.end()) > limits_.maxHeadFields)
            return refuse(http::error::header_limit);
        // A body is framed one way only: a Transfer-Encoding must end in
        // chunked (the parser frames by chunks only then) and stand without
        // a Content-Length. Framed any other way, the body read here could
        // differ from what a proxy in front saw, and a request hidden in it
        // would be answered.
        if (fields.count(http::field::transfer_encoding) > 0 &&
            (!parser_->chunked() || fields.count(http::field::content_length) > 0))
            return refuse(http::error::bad_transfer_encoding);
        if (parser_->is_done())
            return dispatch();
        if (beast::iequals(fields[http::field::expect], "100-continue")) {
            // The client waits for this before it sends the body.
            Outgoing go;
            go.head.version(fields.version());
            go.head.result(http::status::continue_);
            return send(std::move(go), Then::ReadBody);
        }
        readBody();
    }

    void readBody()
    {
        lowest().expires_after(limits_.bodyDeadline);
        bodyRead({}, 0);
    }

    void bodyRead(error_code ec, std::size_t)
    {
        if (ec)
            return refuse(ec);
        if (parser_->is_done())
            return dispatch();
        http::async_read_some(stream_, buffer_, *parser_, step(&Connection::bodyRead));
    }

    // A request that broke a limit or does not parse; a deadline or a
    // client that went away just ends the connection.
    void refuse(error_code ec)
    {
        const unsigned version = parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
        if (ec == http::error::header_limit)
            send(plainAnswer(http::status::request_header_fields_too_large, version, "Request head too large"), Then::Linger);
        else if (ec == http::error::body_limit)
            send(plainAnswer(http::status::payload_too_large, version, "Request body too large"), Then::Linger);
        else if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
                 ec != http::error::end_of_stream && ec != http::error::partial_message)
            send(plainAnswer(http::status::bad_request, version, "Bad request"), Then::Linger);
        else
            close();
    }

    void dispatch()
    {
        // The page runs on a worker; this connection waits without a
        // deadline, reading nothing, until the answer comes back.
        asio::post(engine_.workers, [self = this->shared_from_this(), request = parser_->release()]() mutable {
            Outgoing answer = self->engine_.serve(request, self->port_, kSecure, self->slot_.address());
            asio::post(self->stream_.get_executor(), [self, answer = std::move(answer)]() mutable {
                self->send(std::move(answer), Then::NextRequest);
            });
        });
    }

    void send(Outgoing answer, Then then)
    {
        if (then == Then::Linger)
            answer.head.keep_alive(false);
        out_ = std::move(answer);
        then_ = then;
        auto& body = out_.head.body();
        if (out_.headOnly) {
            body.data = nullptr;
            body.more = false;
        } else if (out_.file.fd >= 0) {
            if (!nextFileChunk())
                return close();
        } else {
            body.data = out_.body.empty() ? nullptr : out_.body.data();
            body.size = out_.body.size();
            body.more = false;
        }
        serializer_.emplace(out_.head);
        writeSome();
    }

    bool nextFileChunk()
    {
        auto& body = out_.head.body();
        chunk_.resize(kFileChunk);
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(out_.file.remaining, chunk_.size()));
        ssize_t got;
        do
            got = ::read(out_.file.fd, chunk_.data(), want);
        while (got < 0 && errno == EINTR);
        // A file that shrank or fails cannot honour the length already sent.
        if (got <= 0 && want > 0)
            return false;
        out_.file.remaining -= static_cast<std::uint64_t>(got);
        body.data = got > 0 ? chunk_.data() : nullptr;
        body.size = static_cast<std::size_t>(got);
        body.more = out_.file.remaining > 0;
        return true;
    }

    // The write deadline runs per step, so a slow reader that keeps reading
    // is served; one that stops is dropped.
    void writeSome()
    {
        if (serializer_->is_done())
            return written();
        lowest().expires_after(limits_.writeDeadline);
        http::async_write_some(stream_, *serializer_, step(&Connection::wroteSome));
    }

    void wroteSome(error_code ec, std::size_t)
    {
        if (ec == http::error::need_buffer) {
            if (!nextFileChunk())
                return close();
        } else if (ec) {
            return close();
        }
        writeSome();
    }

    void written()
    {
        const bool keepAlive = out_.head.keep_alive();
        serializer_.reset();
        out_ = Outgoing();
        switch (then_) {
        case Then::ReadBody:
            return readBody();
        case Then::NextRequest:
            if (keepAlive)
                return awaitNextRequest();
            [[fallthrough]];
        case Then::Linger:
            return linger();
        }
    }

    // Ends the sending side and drops what the client still sends for a
    // while: closing with unread data would reset the connection and could
    // destroy the answer before the client reads it.
    void linger()
    {
        error_code ignored;
        lowest().socket().shutdown(tcp::socket::shutdown_send, ignored);
        lowest().expires_after(limits_.lingerTime);
        drain();
    }

    void drain(error_code ec = {}, std::size_t = 0)
    {
        if (ec)
            return close();
        buffer_.clear();
        lowest().async_read_some(buffer_.prepare(beast::read_size(buffer_, kIdleBuffer)), step(&Connection::drain));
    }

    void close()
    {
        error_code ignored;
        lowest().socket().close(ignored);
    }

    Engine& engine_;
    const ListenerLimits& limits_;
    Slot slot_;
    const int port_;
    Stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Outgoing out_;
    Then then_ = Then::NextRequest;
    std::optional<http::response_serializer<http::buffer_body>> serializer_;
    std::vector<char> chunk_;
};

// --- One listening port -------------------------------------------------------

class Acceptor : public std::enable_shared_from_this<Acceptor> {
public:
    Acceptor(Engine& engine, std::shared_ptr<asio::ssl::context> tls)
        : engine_(engine), tls_(std::move(tls)), acceptor_(asio::make_strand(engine.ioc)), retry_(acceptor_.get_executor())
    {
    }

    // Binds and listens; false with *error on failure.
    bool open(const QString& address, int port, QString* error)
    {
        error_code ec;
        const auto ip = asio::ip::make_address(address.toStdString(), ec);
        if (ec) {
            *error = QStringLiteral("bad address %1").arg(address);
            return false;
        }
        const tcp::endpoint endpoint(ip, static_cast<unsigned short>(std::max(port, 0)));
        acceptor_.open(endpoint.protocol(), ec);
        if (!ec)
            acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec)
            acceptor_.bind(endpoint, ec);
        if (!ec)
            acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        if (ec) {
            *error = QStringLiteral("port %1 could not be bound: %2").arg(port).arg(QString::fromStdString(ec.message()));
            return false;
        }
        port_ = acceptor_.local_endpoint(ec).port();
        return true;
    }

    void run()
    {
        asio::post(acceptor_.get_executor(), [self = shared_from_this()] { self->accept(); });
    }

    // Stops accepting; the connections it accepted go on.
    void close()
    {
        std::promise<void> done;
        asio::post(acceptor_.get_executor(), [this, &done] {
            error_code ignored;
            acceptor_.close(ignored);
            retry_.cancel();
            done.set_value();
        });
        done.get_future().wait();
    }

    int port() const { return port_; }

private:
    void accept()
    {
        acceptor_.async_accept(asio::make_strand(engine_.ioc), [self = shared_from_this()](error_code ec, tcp::socket socket) {
            self->onAccept(ec, std::move(socket));
        });
    }

    void onAccept(error_code ec, tcp::socket socket)
    {
        if (ec == asio::error::operation_aborted || !acceptor_.is_open())
            return;
        if (ec) {
            // Out of descriptors or memory: the waiting connections stay in
            // the backlog while some close, instead of a busy loop.
            retry_.expires_after(std::chrono::milliseconds(50));
            retry_.async_wait([self = shared_from_this()](error_code e) {
                if (!e)
                    self->accept();
            });
            return;
        }
        const auto peer = socket.remote_endpoint(ec);
        if (!ec) {
            const std::string address = peer.address().to_string();
            if (engine_.admit(address)) {
                socket.set_option(tcp::no_delay(true), ec);
                if (tls_)
                    std::make_shared<Connection<TlsStream>>(engine_, address, port_, std::move(socket), *tls_)->start();
                else
                    std::make_shared<Connection<PlainStream>>(engine_, address, port_, std::move(socket))->start();
            }
            // Refused: the socket closes as it goes out of scope.
        }
        accept();
    }

    Engine& engine_;
    // Connections hold the OpenSSL context by its own reference count, so
    // they outlive a listener that is opened again.
    std::shared_ptr<asio::ssl::context> tls_;
    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
    int port_ = 0;
};

}  // namespace

// --- Listeners --------------------------------------------------------------

struct Listeners::Impl {
    explicit Impl(Application& a) : app(a) {}
    Application& app;
    ListenerConfig config;
    std::unique_ptr<Engine> engine;
    std::shared_ptr<Acceptor> http;
    std::shared_ptr<Acceptor> https;
    QString error;

    void closeHttp()
    {
        if (http)
            http->close();
        http.reset();
    }
    void closeHttps()
    {
        if (https)
            https->close();
        https.reset();
    }
    std::shared_ptr<Acceptor> open(const char* what, const QString& address, int port,
                                   std::shared_ptr<asio::ssl::context> tls)
    {
        auto a = std::make_shared<Acceptor>(*engine, std::move(tls));
        QString why;
        if (!a->open(address, port, &why)) {
            addError(QLatin1String(what) + QLatin1Char(' ') + why);
            return nullptr;
        }
        a->run();
        return a;
    }
    void addError(const QString& text) { error += (error.isEmpty() ? QString() : QStringLiteral("; ")) + text; }
};

Listeners::Listeners(Application& app) : d_(std::make_unique<Impl>(app)) {}

Listeners::~Listeners()
{
    stop();
}

bool Listeners::start(const ListenerConfig& config)
{
    if (d_->engine && !d_->engine->sameThreads(config))
        stop();
    if (!d_->engine)
        d_->engine = std::make_unique<Engine>(d_->app, config);
    const bool keepHttp = d_->http && config.bindAddress == d_->config.bindAddress && config.httpPort == d_->config.httpPort;
    d_->config = config;
    d_->error.clear();

    if (!keepHttp) {
        d_->closeHttp();
        d_->http = d_->open("HTTP", config.bindAddress, config.httpPort, nullptr);
    }

    // HTTPS opens again every time, so that new files or a new password
    // take effect and a failed start is retried.
    d_->closeHttps();
    if (config.https) {
        auto tls = std::make_shared<asio::ssl::context>(asio::ssl::context::tls_server);
        QString why;
        if (setUpServerTls(tls->native_handle(), config, &why))
            d_->https = d_->open("HTTPS", config.bindAddress, config.httpsPort > 0 ? config.httpsPort : 0, std::move(tls));
        else
            d_->addError(QStringLiteral("HTTPS: ") + why);
    }
    d_->engine->httpsPort = d_->https ? d_->https->port() : 0;
    // Plain HTTP is blocked only while there is HTTPS to send browsers to.
    d_->engine->blockPlainHttp = config.blockPlainHttp && d_->https;

    if (d_->http || d_->https)
        d_->app.startJanitor();
    return isRunning();
}

void Listeners::stop()
{
    d_->closeHttp();
    d_->closeHttps();
    d_->engine.reset();
}

bool Listeners::isRunning() const
{
    return d_->engine && d_->http && (!d_->config.https || d_->https);
}

QString Listeners::error() const
{
    return d_->error;
}

int Listeners::httpPort() const
{
    return d_->http ? d_->http->port() : 0;
}

int Listeners::httpsPort() const
{
    return d_->https ? d_->https->port() : 0;
}

int Listeners::connectionCount() const
{
    return d_->engine ? d_->engine->connectionCount() : 0;
}

}  // namespace vandrel::webforms
