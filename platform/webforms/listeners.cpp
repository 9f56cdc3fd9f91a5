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
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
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

// A large request (a megabyte posted into a box) passes through buffers of
// its size. The allocator would by default take such blocks from its heaps
// once one was freed, and keep what they leave behind: from this size on
// they come from the system and go back to it when freed. Set once, as
// the process's descriptor limit is.
void largeBlocksFromTheSystem()
{
    static const bool set = ::mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    (void)set;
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

// An answer ready for the wire: its head as text, and the body from one
// buffer or from a file. A connection keeps one and fills it again for
// every answer, so that the head's buffer is reused.
struct Outgoing {
    std::string head;
    std::string body;
    OpenFile file;
    bool headOnly = false;  // HEAD: the length of the body, not the body
    bool keepAlive = false;

    void clear()
    {
        head.clear();
        body = std::string();
        file = OpenFile();
        headOnly = false;
        keepAlive = false;
    }

    void statusLine(unsigned version, unsigned status)
    {
        head.clear();
        head += version == 10 ? "HTTP/1.0 " : "HTTP/1.1 ";
        char digits[8];
        const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), status);
        head.append(digits, end);
        head += ' ';
        const auto reason = http::obsolete_reason(http::int_to_status(status));
        head.append(reason.data(), reason.size());
        head += "\r\n";
    }
    void field(std::string_view name, std::string_view value)
    {
        head += name;
        head += ": ";
        head += value;
        head += "\r\n";
    }
    void contentLength(std::uint64_t length)
    {
        char digits[24];
        const auto [end, ec] = std::to_chars(std::begin(digits), std::end(digits), length);
        field("Content-Length", std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // Closes the head, saying whether the connection stays open the way
    // the request's version needs it said.
    void endHead(unsigned version, bool keep)
    {
        keepAlive = keep;
        if (version >= 11 && !keep)
            field("Connection", "close");
        else if (version < 11 && keep)
            field("Connection", "keep-alive");
        head += "\r\n";
    }
};

void plainAnswer(Outgoing& o, http::status status, unsigned version, std::string_view text, bool keepAlive,
                 std::string_view extraName = {}, std::string_view extraValue = {})
{
    o.clear();
    o.statusLine(version, static_cast<unsigned>(status));
    if (!extraName.empty())
        o.field(extraName, extraValue);
    o.field("Content-Type", "text/plain; charset=utf-8");
    o.contentLength(text.size());
    o.endHead(version, keepAlive);
    o.body.assign(text);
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

// --- The page workers ---------------------------------------------------------

// A connection whose request is in, waiting for a worker. It waits in the
// queue by itself, holding its own reference, so that handing a request
// over allocates nothing.
class Job {
public:
    virtual ~Job() = default;
    virtual void run() = 0;

private:
    friend class Workers;
    Job* next_ = nullptr;
    std::shared_ptr<Job> queued_;
};

// A fixed set of threads that run the pages, oldest request first. A request
// wakes the worker that went idle last: its thread and what it touched are
// the likeliest to be warm, where the longest idle one is the coldest to wake.
class Workers {
public:
    explicit Workers(int count) : idlers_(static_cast<std::size_t>(count))
    {
        idle_.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this, me = &idlers_[static_cast<std::size_t>(i)]] {
                ::pthread_setname_np(::pthread_self(), "wf-page");
                work(*me);
            });
    }
    ~Workers() { stop(); }

    void push(std::shared_ptr<Job> job)
    {
        Job* j = job.get();
        Idler* wake = nullptr;
        {
            std::lock_guard lock(mutex_);
            if (stopping_)
                return;
            j->queued_ = std::move(job);
            (last_ ? last_->next_ : first_) = j;
            last_ = j;
            if (!idle_.empty()) {
                wake = idle_.back();
                idle_.pop_back();
                wake->woken = true;
            }
        }
        if (wake)
            wake->cv.notify_one();
    }

    // Pages being served finish; queued ones are dropped.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        for (Idler& i : idlers_)
            i.cv.notify_one();
        for (auto& t : threads_)
            t.join();
        threads_.clear();
        while (first_) {
            Job* j = std::exchange(first_, first_->next_);
            j->next_ = nullptr;
            j->queued_.reset();
        }
        last_ = nullptr;
    }

private:
    struct Idler {
        std::condition_variable cv;
        bool woken = false;
    };

    void work(Idler& me)
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(mutex_);
                while (!stopping_ && !first_) {
                    me.woken = false;
                    idle_.push_back(&me);
                    me.cv.wait(lock, [&] { return stopping_ || me.woken; });
                    // Stopping: it may still be listed; nothing wakes it again.
                }
                if (stopping_)
                    return;
                Job* j = std::exchange(first_, first_->next_);
                if (!first_)
                    last_ = nullptr;
                j->next_ = nullptr;
                job = std::move(j->queued_);
            }
            job->run();
        }
    }

    std::mutex mutex_;
    std::vector<Idler> idlers_;
    std::vector<Idler*> idle_;  // the last to go idle at the back
    Job* first_ = nullptr;
    Job* last_ = nullptr;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

// --- Engine: the I/O threads, the page workers, the connection count --------

class Engine;

// A connection that waits for its client can be asked to make room.
class GivesWay {
public:
    // Ends the connection; any thread.
    virtual void giveWay() = 0;

protected:
    ~GivesWay() = default;
};

// Holds one of the engine's connection slots, and the connection's place in
// the line of those that wait for their client. The engine's mutex guards
// all but the address and the owner, which are set before the slot joins
// the line.
class Slot {
public:
    Slot(Engine& e, std::string address) : engine_(e), address_(std::move(address)) {}
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    const std::string& address() const { return address_; }
    void setOwner(std::weak_ptr<GivesWay> owner) { owner_ = std::move(owner); }

private:
    friend class Engine;
    Engine& engine_;
    const std::string address_;
    std::weak_ptr<GivesWay> owner_;
    Slot* prev_ = nullptr;
    Slot* next_ = nullptr;
    bool waiting_ = false;
    bool gaveWay_ = false;  // its place went to a newer connection: no longer counted
};

class Engine {
public:
    Engine(Application& application, const ListenerConfig& config)
        : app(application),
          limits(config.limits),
          workerThreads(config.workerThreads),
          ioThreadCount(config.ioThreads),
          connectionCap(config.limits.maxConnections > 0 ? config.limits.maxConnections : connectionCapFor(descriptors)),
          workers(fromTheMachine(config.workerThreads, 8, 16, 64)),
          guard(asio::make_work_guard(ioc))
    {
        largeBlocksFromTheSystem();
        const int n = fromTheMachine(config.ioThreads, 1, 1, 4);
        for (int i = 0; i < n; ++i)
            ioThreads.emplace_back([this] {
                ::pthread_setname_np(::pthread_self(), "wf-io");
                ioc.run();
            });
    }
    ~Engine()
    {
        ioc.stop();
        for (auto& t : ioThreads)
            t.join();
        // Pages being served finish, queued ones are dropped; their answers
        // go with the connections when the I/O context goes.
        workers.stop();
    }

    bool sameThreads(const ListenerConfig& c) const
    {
        return c.limits == limits && c.workerThreads == workerThreads && c.ioThreads == ioThreadCount;
    }

    // Takes a connection slot for a peer address; false when its address is
    // at its cap, or when all are taken and none waits for its client. At
    // the cap the connection that has waited longest for its client (a
    // handshake or head still coming, an answer not read yet, a kept-alive
    // connection idling) makes room, as a crowd of slow clients would
    // otherwise shut everyone out until their deadlines; one whose request
    // is in, its body coming or its page running, keeps its place.
    bool admit(const std::string& address)
    {
        std::shared_ptr<GivesWay> oldest;
        {
            std::lock_guard lock(countMutex);
            const auto it = perAddress.find(address);
            if (it != perAddress.end() && it->second >= limits.maxConnectionsPerAddress)
                return false;
            if (total >= connectionCap) {
                if (!firstWaiting)
                    return false;
                Slot& s = *firstWaiting;
                unlinkLocked(s);
                s.gaveWay_ = true;
                uncountLocked(s.address_);
                // Null when the connection is ending anyway.
                oldest = s.owner_.lock();
            }
            ++perAddress[address];
            ++total;
        }
        if (oldest)
            oldest->giveWay();
        return true;
    }
    // The connection waits for its client from now on; at the back of the
    // line if it was not waiting already.
    void startWaiting(Slot& s)
    {
        std::lock_guard lock(countMutex);
        if (s.waiting_ || s.gaveWay_)
            return;
        s.waiting_ = true;
        s.prev_ = lastWaiting;
        (lastWaiting ? lastWaiting->next_ : firstWaiting) = &s;
        lastWaiting = &s;
    }
    // Its client's request is in; false when it gave its place away meanwhile.
    bool stopWaiting(Slot& s)
    {
        std::lock_guard lock(countMutex);
        unlinkLocked(s);
        return !s.gaveWay_;
    }
    void release(Slot& s)
    {
        std::lock_guard lock(countMutex);
        unlinkLocked(s);
        if (!s.gaveWay_)
            uncountLocked(s.address_);
    }
    int connectionCount() const
    {
        std::lock_guard lock(countMutex);
        return total;
    }

    // Runs on a worker: the page layer's answer to one request, into out.
    void serve(const http::request<http::string_body>& in, int port, bool secure, const QString& remote, Outgoing& out);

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
    void unlinkLocked(Slot& s)
    {
        if (!s.waiting_)
            return;
        (s.prev_ ? s.prev_->next_ : firstWaiting) = s.next_;
        (s.next_ ? s.next_->prev_ : lastWaiting) = s.prev_;
        s.prev_ = s.next_ = nullptr;
        s.waiting_ = false;
    }
    void uncountLocked(const std::string& address)
    {
        --total;
        if (const auto it = perAddress.find(address); it != perAddress.end() && --it->second <= 0)
            perAddress.erase(it);
    }

    mutable std::mutex countMutex;
    std::map<std::string, int> perAddress;
    int total = 0;
    // The counted connections that wait for their client, longest first.
    Slot* firstWaiting = nullptr;
    Slot* lastWaiting = nullptr;

public:
    Workers workers;
    // Last: destroying it ends the connections, which still count above.
    asio::io_context ioc;

private:
    asio::executor_work_guard<asio::io_context::executor_type> guard;
    std::vector<std::thread> ioThreads;
};

HttpRequest toHttpRequest(const http::request<http::string_body>& in, int port, bool secure, const QString& remote)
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
    r.remoteAddress = remote;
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
        answer.kind = AnswerKind::Redirect;
        answer.contentType.clear();
        answer.headers.emplace_back("Location", Request(to).applicationUrl().toStdString() + std::string(target));
    } else {
        answer.status = 403;
        answer.kind = AnswerKind::Refused;
        answer.contentType = "text/plain";
        answer.body = "HTTPS only";
    }
    return answer;
}

void toOutgoing(HttpResponse& answer, unsigned version, bool head, bool keepAlive, Outgoing& out)
{
    out.clear();
    const unsigned s = static_cast<unsigned>(answer.status);
    std::optional<std::string_view> contentType;
    std::optional<std::uint64_t> length;
    if (!answer.filePath.isEmpty()) {
        const int fd = ::open(QFile::encodeName(answer.filePath).constData(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            if (fd >= 0)
                ::close(fd);
            plainAnswer(out, http::status::not_found, version, "Not found", keepAlive);
            out.headOnly = head;
            return;
        }
        out.file.fd = fd;
        out.file.remaining = static_cast<std::uint64_t>(st.st_size);
        contentType = answer.contentType;
        length = out.file.remaining;
    } else {
        if (!answer.body.empty() || !answer.contentType.empty())
            contentType = answer.contentType.empty() ? std::string_view("text/plain") : std::string_view(answer.contentType);
        // No body and no length for the statuses that never have one.
        if (s >= 200 && s != 204 && s != 304) {
            length = answer.body.size();
            out.body = std::move(answer.body);
        }
    }
    out.headOnly = head;
    out.statusLine(version, s);
    for (const auto& [name, value] : answer.headers) {
        // A header the layer above got wrong is dropped rather than let it
        // split the answer; the framing and the connection are the
        // transport's.
        if (!isToken(name) || !isFieldValue(value) || beast::iequals(name, "Connection") ||
            (contentType && beast::iequals(name, "Content-Type")) || (length && beast::iequals(name, "Content-Length")))
            continue;
        out.field(name, value);
    }
    if (contentType)
        out.field("Content-Type", *contentType);
    if (length)
        out.contentLength(*length);
    out.endHead(version, keepAlive);
}

void Engine::serve(const http::request<http::string_body>& in, int port, bool secure, const QString& remote, Outgoing& out)
{
    const unsigned version = in.version();
    const bool head = in.method() == http::verb::head;
    const bool keepAlive = in.keep_alive();
    if (in.method() != http::verb::get && !head && in.method() != http::verb::post)
        return plainAnswer(out, http::status::method_not_allowed, version, "Method not allowed", keepAlive, "Allow",
                           "GET, HEAD, POST");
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
    }
    prepareForWire(r, answer);
    toOutgoing(answer, version, head, keepAlive, out);
}

// --- One client connection ---------------------------------------------------

Slot::~Slot()
{
    engine_.release(*this);
}

using Strand = asio::strand<asio::io_context::executor_type>;
using Socket = asio::basic_stream_socket<tcp, Strand>;
using Timer = asio::basic_waitable_timer<Clock, asio::wait_traits<Clock>, Strand>;
using PlainStream = Socket;
using TlsStream = beast::ssl_stream<Socket>;

// One client connection. Its I/O runs on the I/O threads, in its strand:
// reading and parsing a request, then handing it to a worker. The worker
// runs the page and writes the answer itself - on plain HTTP straight into
// the socket while it takes it - and starts reading the next request, so
// that a request crosses threads once. Only what the socket does not take
// at once (a slow reader, a file, TLS) goes on asynchronously.
//
// Deadlines: one timer, armed lazily. Each phase (head, body, a write step,
// an idle kept-alive connection, the linger) sets the deadline, mostly later
// than the timer's expiry; a timer that fires early waits again for the
// rest, so a kept-alive request arms nothing. Only an earlier deadline
// re-arms it. While a page runs there is none. The mutex orders the timer
// (which may close the socket) against a worker that starts an operation.
template <class Stream>
class Connection : public Job, public GivesWay, public std::enable_shared_from_this<Connection<Stream>> {
public:
    static constexpr bool kSecure = std::is_same_v<Stream, TlsStream>;

    template <class... StreamArgs>
    Connection(Engine& engine, std::string address, int port, Socket socket, StreamArgs&&... args)
        : engine_(engine),
          limits_(engine.limits),
          slot_(engine, std::move(address)),
          remote_(QString::fromStdString(slot_.address())),
          port_(port),
          stream_(std::move(socket), std::forward<StreamArgs>(args)...),
          timer_(lowest().get_executor()),
          buffer_(limits_.maxHeadBytes + kBufferSlack)
    {
    }

    // Its client is waited for from its accepting on, in the order accepted.
    void start()
    {
        slot_.setOwner(this->weak_from_this());
        engine_.startWaiting(slot_);
        asio::dispatch(stream_.get_executor(), [self = this->shared_from_this()] { self->begin(); });
    }

    // Shut down rather than closed: whatever the connection does next, its
    // read or a worker's write straight into the socket, meets the end,
    // while a descriptor closed under a writing worker could already be
    // another connection's.
    void giveWay() override
    {
        asio::post(stream_.get_executor(), [self = this->shared_from_this()] {
            self->io(std::nullopt, [&self] {
                error_code ignored;
                self->lowest().shutdown(tcp::socket::shutdown_both, ignored);
            });
        });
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

    Socket& lowest() { return beast::get_lowest_layer(stream_); }

    // --- Deadlines

    static constexpr Clock::time_point kNever = Clock::time_point::max();

    // Sets the deadline (or keeps it, for the next step of the same phase)
    // and starts the operation, with the timer kept out.
    template <class Start>
    void io(std::optional<std::chrono::milliseconds> limit, Start&& start)
    {
        std::lock_guard lock(mutex_);
        if (limit)
            deadlineLocked(Clock::now() + *limit);
        start();
    }

    void deadlineLocked(Clock::time_point at)
    {
        deadline_ = at;
        if (at == kNever || (timerArmed_ && timerExpiry_ <= at))
            return;
        timerArmed_ = true;
        timerExpiry_ = at;
        timer_.expires_at(at);
        timer_.async_wait([weak = this->weak_from_this(), generation = ++timerGeneration_](error_code ec) {
            if (ec == asio::error::operation_aborted)
                return;
            if (auto self = weak.lock())
                self->timerFired(generation);
        });
    }

    void timerFired(unsigned generation)
    {
        std::lock_guard lock(mutex_);
        if (generation != timerGeneration_)
            return;
        timerArmed_ = false;
        if (deadline_ == kNever)
            return;
        if (Clock::now() < deadline_)
            return deadlineLocked(deadline_);
        // Passed: the operation in progress ends with an error and the
        // connection with it.
        error_code ignored;
        lowest().close(ignored);
    }

    // --- Reading

    void begin()
    {
        if constexpr (kSecure)
            io(limits_.headDeadline, [this] { stream_.async_handshake(asio::ssl::stream_base::server, step(&Connection::handshaken)); });
        else
            readHead();
    }

    void handshaken(error_code ec, std::size_t)
    {
        if (ec)
            return close();
        readHead();
    }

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
        io(limits_.keepAliveIdle, [this] {
            stream_.async_read_some(buffer_.prepare(beast::read_size(buffer_, kIdleBuffer)), step(&Connection::nextRequestBegins));
        });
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
        io(limits_.headDeadline, [this] { http::async_read_some(stream_, buffer_, *parser_, step(&Connection::headRead)); });
    }

    void headRead(error_code ec, std::size_t)
    {
        if (ec)
            return refuse(ec);
        if (!parser_->is_header_done())
            return io(std::nullopt, [this] { http::async_read_some(stream_, buffer_, *parser_, step(&Connection::headRead)); });
        if (!engine_.stopWaiting(slot_))
            return close();
        const auto& fields = parser_->get();
        if (std::distance(fields.begin(), fields.end()) > limits_.maxHeadFields)
            return refuse(http::error::header_limit);
        // A request names the host it was sent to, once: the addresses the
        // server builds (the way to HTTPS, its redirects) come from it.
        // HTTP/1.1 demands it; HTTP/1.0 did not, but every browser and text
        // browser sends it there too, and without it those addresses would
        // name another server.
        if (fields.count(http::field::host) != 1 || fields[http::field::host].empty())
            return refuse(http::error::bad_value);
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
            out_.clear();
            out_.statusLine(fields.version(), 100);
            out_.head += "\r\n";
            out_.keepAlive = true;
            return send(Then::ReadBody);
        }
        readBody();
    }

    void readBody()
    {
        io(limits_.bodyDeadline, [] {});
        bodyRead({}, 0);
    }

    void bodyRead(error_code ec, std::size_t)
    {
        if (ec)
            return refuse(ec);
        if (parser_->is_done())
            return dispatch();
        io(std::nullopt, [this] { http::async_read_some(stream_, buffer_, *parser_, step(&Connection::bodyRead)); });
    }

    // A request that broke a limit or does not parse; a deadline or a
    // client that went away just ends the connection.
    void refuse(error_code ec)
    {
        const unsigned version = parser_ && parser_->is_header_done() ? parser_->get().version() : 11;
        if (ec == http::error::header_limit)
            plainAnswer(out_, http::status::request_header_fields_too_large, version, "Request head too large", false);
        else if (ec == http::error::body_limit)
            plainAnswer(out_, http::status::payload_too_large, version, "Request body too large", false);
        else if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
                 ec != http::error::end_of_stream && ec != http::error::partial_message)
            plainAnswer(out_, http::status::bad_request, version, "Bad request", false);
        else
            return close();
        send(Then::Linger);
    }

    // --- The page, on a worker

    void dispatch()
    {
        // No deadline while the page runs: the connection reads nothing
        // until its answer is written.
        io(std::nullopt, [this] { deadline_ = kNever; });
        engine_.workers.push(this->shared_from_this());
    }

    void run() override
    {
        engine_.serve(parser_->get(), port_, kSecure, remote_, out_);
        send(Then::NextRequest);
    }

    // --- Writing

    void send(Then then)
    {
        // From its answer on, a connection waits for its client: to read
        // it, then to send the next request or to go.
        if (then != Then::ReadBody)
            engine_.startWaiting(slot_);
        then_ = then;
        headSent_ = 0;
        bodySent_ = 0;
        if (out_.headOnly) {
            out_.body = std::string();
            out_.file = OpenFile();
        } else if (out_.file.fd >= 0 && !nextFileChunk()) {
            return close();
        }
        writeOut();
    }

    // What is left of the answer: the head, then the body or the file
    // chunk in hand.
    std::array<asio::const_buffer, 2> leftToWrite() const
    {
        const std::string_view body = out_.file.fd >= 0 ? std::string_view(chunk_.data(), chunkSize_) : std::string_view(out_.body);
        return {asio::const_buffer(out_.head.data() + headSent_, out_.head.size() - headSent_),
                asio::const_buffer(body.data() + bodySent_, body.size() - bodySent_)};
    }

    void wrote(std::size_t n)
    {
        const std::size_t ofHead = std::min(n, out_.head.size() - headSent_);
        headSent_ += ofHead;
        bodySent_ += n - ofHead;
    }

    // Writes on: on plain HTTP straight into the socket while it takes it,
    // the rest (and everything on TLS) asynchronously, a deadline per step,
    // so that a slow reader that keeps reading is served and one that stops
    // is dropped.
    void writeOut()
    {
        for (;;) {
            auto left = leftToWrite();
            if (left[0].size() + left[1].size() == 0) {
                if (out_.file.fd < 0 || out_.file.remaining == 0)
                    return written();
                if (!nextFileChunk())
                    return close();
                continue;
            }
            if constexpr (!kSecure) {
                iovec parts[2];
                int count = 0;
                for (const auto& b : left)
                    if (b.size() > 0)
                        parts[count++] = iovec{const_cast<void*>(b.data()), b.size()};
                msghdr message{};
                message.msg_iov = parts;
                message.msg_iovlen = static_cast<std::size_t>(count);
                const ssize_t n = ::sendmsg(lowest().native_handle(), &message, MSG_DONTWAIT | MSG_NOSIGNAL);
                if (n > 0) {
                    wrote(static_cast<std::size_t>(n));
                    continue;
                }
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                    return close();
            }
            return io(limits_.writeDeadline, [this, left] { stream_.async_write_some(left, step(&Connection::wroteSome)); });
        }
    }

    void wroteSome(error_code ec, std::size_t n)
    {
        if (ec)
            return close();
        wrote(n);
        writeOut();
    }

    bool nextFileChunk()
    {
        if (chunk_.empty())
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
        chunkSize_ = static_cast<std::size_t>(got);
        bodySent_ = 0;
        return true;
    }

    // The answer is out. On a worker this is its last touch of the
    // connection: what it starts completes on the I/O threads.
    void written()
    {
        const bool keepAlive = out_.keepAlive;
        out_.clear();
        chunkSize_ = 0;
        if (then_ == Then::ReadBody)
            return readBody();
        // Neither the request nor the file's buffer is held between
        // requests.
        parser_.reset();
        chunk_ = std::vector<char>();
        if (then_ == Then::NextRequest && keepAlive)
            return awaitNextRequest();
        linger();
    }

    // Ends the sending side and drops what the client still sends for a
    // while: closing with unread data would reset the connection and could
    // destroy the answer before the client reads it.
    void linger()
    {
        io(limits_.lingerTime, [this] {
            error_code ignored;
            lowest().shutdown(tcp::socket::shutdown_send, ignored);
        });
        drain();
    }

    void drain(error_code ec = {}, std::size_t = 0)
    {
        if (ec)
            return close();
        buffer_.clear();
        io(std::nullopt, [this] {
            lowest().async_read_some(buffer_.prepare(beast::read_size(buffer_, kIdleBuffer)), step(&Connection::drain));
        });
    }

    void close()
    {
        io(std::nullopt, [this] {
            deadline_ = kNever;
            error_code ignored;
            lowest().close(ignored);
        });
    }

    Engine& engine_;
    const ListenerLimits& limits_;
    Slot slot_;
    const QString remote_;
    const int port_;
    Stream stream_;
    std::mutex mutex_;
    Timer timer_;
    Clock::time_point deadline_ = kNever;
    Clock::time_point timerExpiry_ = kNever;
    bool timerArmed_ = false;
    unsigned timerGeneration_ = 0;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Outgoing out_;
    Then then_ = Then::NextRequest;
    std::size_t headSent_ = 0;
    std::size_t bodySent_ = 0;
    std::vector<char> chunk_;
    std::size_t chunkSize_ = 0;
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
        acceptor_.async_accept(asio::make_strand(engine_.ioc), [self = shared_from_this()](error_code ec, Socket socket) {
            self->onAccept(ec, std::move(socket));
        });
    }

    void onAccept(error_code ec, Socket socket)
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
