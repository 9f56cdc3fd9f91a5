/*
 * Runs HTTP load over loopback against a server in the same process and prints its throughput,
 * latency and CPU cost beside those of bare "hello" servers. Each client is a thread with one
 * keep-alive connection; it repeats a script's step until a shared time window closes. The
 * server's CPU is never read directly: it is what the process used less what the client threads
 * used, so one load must finish before the next begins. The bare servers go through the same load
 * function, which gives the baselines that each printed row is divided by. Helpers in between play
 * the browser's part: cookies, redirects, reading a page's form fields and encoding them for a
 * post.
 */
#include "loopback_load.h"

#include "webforms/compression.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <thread>

#include <sys/socket.h>

namespace vandrel::bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

// Seconds and nanoseconds become one figure: 1 s and 500,000,000 ns give 1.5. Callers subtract two
// readings of the same clock, so only differences matter.
double cpuSeconds(clockid_t clock)
{
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// --- Bare servers: "hello" to every request, keep-alive ---------------------

class HelloSession : public std::enable_shared_from_this<HelloSession> {
public:
    // Must be owned by a shared_ptr before read() is called, since read() uses shared_from_this().
    explicit HelloSession(tcp::socket socket) : stream_(std::move(socket)) {}
    // Reading and answering alternate, each started by the other's completion, so one operation at
    // most is pending on the stream. The handler's shared pointer keeps the session alive
    // meanwhile; on an error no new operation starts, the last pointer goes and the socket closes
    // with it.
    void read()
    {
        // An empty request for each read, so that fields of the previous one do not stay in it.
        request_ = {};
        http::async_read(stream_, buffer_, request_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec)
                self->answer();
        });
    }

private:
    void answer()
    {
        response_ = {};
        response_.result(http::status::ok);
        response_.version(request_.version());
        response_.set(http::field::content_type, "text/plain");
        response_.body() = "hello";
        response_.keep_alive(request_.keep_alive());
        // Sets Content-Length from the body, so it has to come after the body is assigned. The
        // client needs the length to know where the answer ends on a connection that stays open.
        response_.prepare_payload();
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec)
                self->read();
        });
    }

    beast::tcp_stream stream_;
    // Kept between reads, because a read may take in bytes that already belong to the next
    // request.
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
};

// What the baselines have in common: a server listens once constructed, tells its port, and stops
// its threads in its destructor.
class BareServer {
public:
    virtual ~BareServer() = default;
    virtual int port() const = 0;
};

// Port 0 lets the system choose a free port; port() reads the chosen one back from the acceptor.
tcp::endpoint loopback()
{
    return tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0);
}

// The server's shape: one I/O context on n threads, a strand per connection.
class StrandServer : public BareServer {
public:
    explicit StrandServer(int threads) : acceptor_(asio::make_strand(ioc_), loopback())
    {
        // The first accept is pending before the threads start. With no work in the context, run()
        // would return at once and the threads would end.
        accept();
        for (int i = 0; i < threads; ++i)
            threads_.emplace_back([this] { ioc_.run(); });
    }
    ~StrandServer() override
    {
        // Makes run() return even though an accept and connections are still pending. The joins
        // have to follow before the members are destroyed, as the threads use them.
        ioc_.stop();
        for (auto& t : threads_)
            t.join();
    }
    int port() const override { return acceptor_.local_endpoint().port(); }

private:
    void accept()
    {
        // The new socket gets a strand of its own, so the handlers of one connection never overlap
        // though several threads run the context. Different connections still proceed in parallel.
        acceptor_.async_accept(asio::make_strand(ioc_), [this](beast::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            // Without this, small answers could be held back to be merged with later ones, and the
            // latencies would show that wait.
            socket.set_option(tcp::no_delay(true));
            std::make_shared<HelloSession>(std::move(socket))->read();
            accept();
        });
    }

    // Declared before the acceptor, which is built from it and must be destroyed before it.
    asio::io_context ioc_;
    tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
};

// An I/O context per thread, connections dealt round, no strands.
class ContextPerThreadServer : public BareServer {
public:
    explicit ContextPerThreadServer(int threads) : contexts_(static_cast<size_t>(threads)), acceptor_(contexts_[0], loopback())
    {
        // An accept is pending on the first context only. Without a guard, the others would have
        // no work yet, their run() would return, and connections dealt to them later would get no
        // thread.
        for (auto& c : contexts_)
            guards_.push_back(asio::make_work_guard(c));
        accept();
        for (auto& c : contexts_)
            threads_.emplace_back([&c] { c.run(); });
    }
    ~ContextPerThreadServer() override
    {
        for (auto& c : contexts_)
            c.stop();
        for (auto& t : threads_)
            t.join();
    }
    int port() const override { return acceptor_.local_endpoint().port(); }

private:
    void accept()
    {
        // The context is chosen before the connection arrives. With three contexts the turns go 0,
        // 1, 2, 0, and so on. The accept handler runs on the acceptor's context, the first one,
        // which has a single thread, so turn_ needs no lock.
        auto& next = contexts_[turn_++ % contexts_.size()];
        acceptor_.async_accept(next, [this](beast::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            socket.set_option(tcp::no_delay(true));
            std::make_shared<HelloSession>(std::move(socket))->read();
            accept();
        });
    }

    // Sized once in the constructor and never resized: an io_context cannot be moved, and the
    // guards, the acceptor and the threads refer to the elements. One thread per context is what
    // makes strands unnecessary.
    std::vector<asio::io_context> contexts_;
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards_;
    tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
    size_t turn_ = 0;
};

// A thread per connection, blocking reads and writes.
class ThreadPerConnectionServer : public BareServer {
public:
    ThreadPerConnectionServer() : acceptor_(ioc_, loopback())
    {
        acceptorThread_ = std::thread([this] {
            for (;;) {
                // Shared between the connection's thread and sockets_, so the destructor can still
                // shut the socket down, whether or not serve() has returned.
                auto socket = std::make_shared<tcp::socket>(ioc_);
                beast::error_code ec;
                acceptor_.accept(*socket, ec);
                if (ec)
                    return;
                socket->set_option(tcp::no_delay(true), ec);
                std::lock_guard lock(mutex_);
                sockets_.push_back(socket);
                connections_.emplace_back([socket] { serve(*socket); });
            }
        });
    }
    ~ThreadPerConnectionServer() override
    {
        // Ends the blocked accept, then the connections' blocked reads.
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
        // Once this thread has ended, no more sockets or threads are added, so the loops below can
        // go through both lists without the lock.
        acceptorThread_.join();
        for (auto& s : sockets_) {
            beast::error_code ignored;
            s->shutdown(tcp::socket::shutdown_both, ignored);
        }
        for (auto& t : connections_)
            t.join();
    }
    int port() const override { return acceptor_.local_endpoint().port(); }

private:
    static void serve(tcp::socket& socket)
    {
        // Outlives the single request, since a read may already hold the start of the next one.
        beast::flat_buffer buffer;
        for (;;) {
            beast::error_code ec;
            http::request<http::string_body> request;
            http::read(socket, buffer, request, ec);
            if (ec)
                return;
            http::response<http::string_body> response{http::status::ok, request.version()};
            response.set(http::field::content_type, "text/plain");
            response.body() = "hello";
            response.keep_alive(request.keep_alive());
            response.prepare_payload();
            http::write(socket, response, ec);
            if (ec)
                return;
        }
    }

    asio::io_context ioc_;
    tcp::acceptor acceptor_;
    std::thread acceptorThread_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<tcp::socket>> sockets_;
    std::vector<std::thread> connections_;
};

// The smallest possible step, one GET, so that the baselines measure the server and the client's
// own overhead and no page work.
class HelloScript : public SessionScript {
public:
    bool step(HttpSession& s) override { return s.get("/"); }
};

// Goes through the text once and does not look at its own output again: "&amp;lt;" gives "&lt;",
// not "<". References other than the listed ones are copied unchanged.
std::string unescapeHtml(std::string_view text)
{
    static const std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            bool done = false;
            for (const auto& [name, c] : kNamed) {
                if (text.substr(i, name.size()) == name) {
                    out += c;
                    // Less one, because the loop adds one itself.
                    i += name.size() - 1;
                    done = true;
                    break;
                }
            }
            if (done)
                continue;
        }
        out += text[i];
    }
    return out;
}

// The attributes of the tag that starts at text[at] ('<').
std::map<std::string, std::string> attributes(const std::string& text, size_t at, size_t* end)
{
    // For <input name="a" checked> the result is name = "a" and checked = "", so callers test for
    // a flag with count(). Names are lower-cased, and the first of two equal names wins.
    std::map<std::string, std::string> out;
    size_t i = text.find_first_of(" \t\r\n>", at);
    while (i < text.size() && text[i] != '>') {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i >= text.size() || text[i] == '>' || text[i] == '/')
            break;
        const size_t nameEnd = text.find_first_of(" \t\r\n=>", i);
        std::string name = text.substr(i, nameEnd - i);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        i = nameEnd;
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            if (text[i] == '"' || text[i] == '\'') {
                const size_t close = text.find(text[i], i + 1);
                value = unescapeHtml(std::string_view(text).substr(i + 1, close - i - 1));
                // Jumps past the closing quote, so a '>' inside a quoted value does not end the
                // tag.
                i = close + 1;
            } else {
                const size_t valueEnd = text.find_first_of(" \t\r\n>", i);
                value = unescapeHtml(std::string_view(text).substr(i, valueEnd - i));
                i = valueEnd;
            }
        }
        out.emplace(std::move(name), std::move(value));
    }
    *end = text.find('>', i);
    return out;
}

}  // namespace

// --- A browser's session --------------------------------------------------------

struct HttpSession::Impl {
    // Declared before the stream, which is built on it. Nothing runs this context: the session
    // uses blocking calls only, on the client's own thread.
    asio::io_context ioc;
    beast::tcp_stream stream{ioc};
    beast::flat_buffer buffer;
    std::map<std::string, std::string> cookies;
    std::string userAgent;
    bool connected = false;

    // One request and its answer, on the session's connection. Returns true only for a final
    // status of 200. A null form sends no body; a null body means the caller does not need the
    // content.
    bool exchange(http::verb verb, const std::string& target, const std::string* form, std::string* body)
    {
        http::request<http::string_body> rq{verb, target, 11};
        rq.set(http::field::host, "127.0.0.1");
        rq.set(http::field::user_agent, userAgent);
        rq.set(http::field::accept_encoding, "gzip, deflate, br, zstd");
        // With cookies a=1 and b=2 the header reads "a=1; b=2".
        std::string jar;
        for (const auto& [name, value] : cookies)
            jar += (jar.empty() ? "" : "; ") + name + "=" + value;
        if (!jar.empty())
            rq.set(http::field::cookie, jar);
        if (form) {
            rq.set(http::field::content_type, "application/x-www-form-urlencoded");
            rq.body() = *form;
        }
        rq.prepare_payload();
        beast::error_code ec;
        http::write(stream, rq, ec);
        http::response<http::string_body> rs;
        if (!ec)
            http::read(stream, buffer, rs, ec);
        if (ec) {
            // A failed connection is not opened again: get() and post() return false from here on
            // without sending.
            connected = false;
            return false;
        }
        // Cookies are taken before the redirect is followed, so the GET below already sends the
        // ones set by the post's answer. From "a=1; Path=/" the name a and the value 1 are kept;
        // the attributes are dropped, except that Max-Age=0 deletes the cookie.
        for (const auto& f : rs) {
            if (f.name() != http::field::set_cookie)
                continue;
            const std::string_view v(f.value().data(), f.value().size());
            const std::string_view pair = v.substr(0, v.find(';'));
            const std::string name(pair.substr(0, pair.find('=')));
            if (v.find("Max-Age=0") != std::string_view::npos)
                cookies.erase(name);
            else
                cookies[name] = std::string(pair.substr(pair.find('=') + 1));
        }
        // Full posts are answered by a redirect to the page, which a browser
        // follows with a GET (on this connection: the page is on this server).
        if (rs.result() == http::status::see_other && !rs[http::field::location].empty()) {
            std::string page(rs[http::field::location]);
            if (const size_t scheme = page.find("://"); scheme != std::string::npos)
                page.erase(0, std::min(page.find('/', scheme + 3), page.size()));
            return exchange(http::verb::get, page.empty() ? "/" : page, nullptr, body);
        }
        // Decompressed only when the caller wants the content, so a script that ignores the page
        // does not spend client time on it.
        if (body)
            *body = rs[http::field::content_encoding] == "gzip" ? webforms::gzipDecompress(rs.body()) : std::move(rs.body());
        return rs.result() == http::status::ok;
    }
};

// Connects before returning and does not throw when that fails; callers find out from connected().
HttpSession::HttpSession(int port, std::string userAgent) : d_(std::make_unique<Impl>())
{
    d_->userAgent = std::move(userAgent);
    beast::error_code ec;
    d_->stream.socket().connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (!ec)
        d_->stream.socket().set_option(tcp::no_delay(true), ec);
    d_->connected = !ec;
}

HttpSession::~HttpSession() = default;

bool HttpSession::connected() const
{
    return d_->connected;
}

bool HttpSession::get(const std::string& target, std::string* body)
{
    return d_->connected && d_->exchange(http::verb::get, target, nullptr, body);
}

bool HttpSession::post(const std::string& target, const std::string& form, std::string* body)
{
    return d_->connected && d_->exchange(http::verb::post, target, &form, body);
}

// Collects what a browser would submit, in document order, as name and value pairs; names may
// repeat. Tag names are matched in lower case, and the character after the name must not be a
// letter or digit, so "<inputs" is not an input.
Fields formFields(const std::string& html)
{
    Fields out;
    for (size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const auto isTag = [&](std::string_view name) {
            return html.compare(at + 1, name.size(), name) == 0 &&
                   (at + 1 + name.size() < html.size() && !std::isalnum(static_cast<unsigned char>(html[at + 1 + name.size()])));
        };
        size_t end = 0;
        if (isTag("input")) {
            auto a = attributes(html, at, &end);
            const std::string type = a.count("type") ? a["type"] : "text";
            // Buttons are left out because a browser sends a button only when it was the one
            // pressed. Fields that are disabled or have no name are never sent.
            if (!a.count("name") || a.count("disabled") || type == "submit" || type == "button" || type == "image" ||
                type == "reset" || type == "file")
                continue;
            if ((type == "checkbox" || type == "radio") && !a.count("checked"))
                continue;
            // A ticked checkbox without a value is sent as "on", as browsers do.
            out.emplace_back(a["name"], a.count("value") ? a["value"] : (type == "checkbox" ? "on" : ""));
        } else if (isTag("textarea")) {
            auto a = attributes(html, at, &end);
            const size_t close = html.find("</textarea>", end);
            std::string text = unescapeHtml(std::string_view(html).substr(end + 1, close - end - 1));
            // HTML ignores a line break directly after the opening tag, so it is not part of the
            // value.
            if (!text.empty() && text.front() == '\n')
                text.erase(0, 1);
            if (a.count("name") && !a.count("disabled"))
                out.emplace_back(a["name"], std::move(text));
        } else if (isTag("select")) {
            auto a = attributes(html, at, &end);
            const size_t close = html.find("</select>", end);
            std::string chosen;
            bool first = true;
            for (size_t o = html.find("<option", end); o != std::string::npos && o < close; o = html.find("<option", o + 1)) {
                size_t optionEnd = 0;
                auto option = attributes(html, o, &optionEnd);
                // The first option stands until a selected one replaces it: with options 1 and 2,
                // and 2 selected, chosen is "1" and then "2", and the loop ends. With none
                // selected, "1" is sent.
                if (first || option.count("selected"))
                    chosen = option["value"];
                first = false;
                if (option.count("selected"))
                    break;
            }
            if (a.count("name") && !a.count("disabled"))
                out.emplace_back(a["name"], chosen);
        }
    }
    return out;
}

// Changes the first field of that name in place, so its position in the form is kept; later fields
// of the same name stay as they are. A missing name is added at the end.
void setField(Fields& fields, const std::string& name, const std::string& value)
{
    for (auto& [n, v] : fields) {
        if (n == name) {
            v = value;
            return;
        }
    }
    fields.emplace_back(name, value);
}

// Returns the digits after the first "q": as text: {"q":12} gives "12". The result is empty when
// there is no such member or when no digit follows it directly.
std::string answeredSequence(const std::string& json)
{
    const size_t at = json.find("\"q\":");
    if (at == std::string::npos)
        return {};
    const size_t from = at + 4;
    size_t to = from;
    while (to < json.size() && std::isdigit(static_cast<unsigned char>(json[to])))
        ++to;
    return json.substr(from, to - from);
}

std::string formEncode(const Fields& fields)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    auto encode = [&](const std::string& text) {
        // Unsigned, so that bytes above 127 give table indexes from 0 to 15 below and not negative
        // ones. "a b&c" becomes "a+b%26c", and each byte of a UTF-8 character is encoded
        // separately.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
                out += static_cast<char>(c);
            } else if (c == ' ') {
                out += '+';
            } else {
                out += '%';
                out += kHex[c >> 4];
                out += kHex[c & 15];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        encode(name);
        out += '=';
        encode(value);
    }
    return out;
}

// --- The load ---------------------------------------------------------------------

double Figures::perSecond() const
{
    return seconds > 0 ? static_cast<double>(latenciesMs.size()) / seconds : 0;
}

// Relies on load() having sorted the latencies. With 10 samples, p = 0.5 gives index 5, the sixth
// smallest; p = 1 would give 10 and is held at 9. No samples give 0.
double Figures::percentile(double p) const
{
    if (latenciesMs.empty())
        return 0;
    return latenciesMs[std::min(latenciesMs.size() - 1, static_cast<size_t>(p * static_cast<double>(latenciesMs.size())))];
}

// 0.5 s of server CPU over 10,000 samples is 50 microseconds each. A sample is one step of a
// script, so a step that makes several exchanges counts once.
double Figures::cpuPerRequestUs() const
{
    return latenciesMs.empty() ? 0 : serverCpuSeconds * 1e6 / static_cast<double>(latenciesMs.size());
}

// Blocks until every client is done. The factory is called on the client threads, possibly at the
// same time, so it must allow that. Failures count sessions, not requests, since a session stops
// at its first failed step.
Figures load(int port, int sessions, const ScriptFactory& factory, std::chrono::milliseconds window)
{
    struct Client {
        std::vector<double> latencies;
        double cpu = 0;
        bool failed = false;
    };
    // Sized before the threads start and never resized, so each thread can keep a reference to its
    // own element and write it without a lock.
    std::vector<Client> clients(static_cast<size_t>(sessions));
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    // The window opens once every session is open; the sessions read it
    // after they see go.
    Clock::time_point until;
    std::vector<std::thread> threads;
    for (int i = 0; i < sessions; ++i) {
        threads.emplace_back([&, i] {
            Client& c = clients[static_cast<size_t>(i)];
            std::unique_ptr<SessionScript> script = factory(i);
            HttpSession session(port, script->userAgent());
            c.failed = !session.connected() || !script->open(session);
            // Counted for failed sessions too; otherwise the wait for all sessions below would not
            // end.
            ++ready;
            while (!go)
                std::this_thread::yield();
            // Read after the start signal, so connecting, opening the script and waiting are not
            // in the client's figure.
            const double cpu0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            while (!c.failed && Clock::now() < until) {
                const auto t0 = Clock::now();
                if (!script->step(session)) {
                    c.failed = true;
                    break;
                }
                // Reached by successful steps only, so the time of a failed one does not enter the
                // percentiles.
                c.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            }
            c.cpu = cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpu0;
        });
    }
    while (ready < sessions)
        std::this_thread::yield();
    const double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const auto start = Clock::now();
    until = start + window;
    go = true;
    for (auto& t : threads)
        t.join();
    Figures out;
    // Taken after the joins. A step begun just before the window closes is allowed to finish and
    // is counted, so the real duration, not the requested window, is the divisor for the rate.
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    out.serverCpuSeconds = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
    for (const Client& c : clients) {
        out.latenciesMs.insert(out.latenciesMs.end(), c.latencies.begin(), c.latencies.end());
        // With 3.0 s for the process and two clients at 0.8 s each, 1.4 s remain for the server.
        // Whatever else the process does during the window is counted as the server's as well.
        out.serverCpuSeconds -= c.cpu;
        out.failures += c.failed ? 1 : 0;
    }
    // percentile() indexes this list directly, so it has to be in order.
    std::sort(out.latenciesMs.begin(), out.latenciesMs.end());
    return out;
}

// Half the hardware threads, leaving room for the clients, but from 1 to 4: 16 gives 4, 6 gives 3,
// and 1, or an unknown count reported as 0, gives 1.
int serverIoThreads()
{
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
}

Baselines measureBaselines(int sessions, std::chrono::milliseconds window)
{
    const ScriptFactory hello = [](int) { return std::make_unique<HelloScript>(); };
    Baselines b;
    const auto consider = [&](const char* shape, const Figures& f) {
        // A shape without samples reports 0 for both figures and would otherwise win as the
        // fastest.
        if (f.latenciesMs.empty())
            return;
        // An empty shape name means that nothing has been recorded yet. CPU and median are
        // compared separately, so the two winners may be different shapes.
        if (b.fastestCpuShape.empty() || f.cpuPerRequestUs() < b.fastestCpuUs) {
            b.fastestCpuUs = f.cpuPerRequestUs();
            b.fastestCpuShape = shape;
        }
        if (b.fastestP50Shape.empty() || f.percentile(0.5) < b.fastestP50Ms) {
            b.fastestP50Ms = f.percentile(0.5);
            b.fastestP50Shape = shape;
        }
    };
    {
        // Each server lives in its own scope, so its threads have ended before the next shape is
        // measured. They would otherwise add to the process CPU that the next one is charged with.
        StrandServer s(serverIoThreads());
        b.serverShape = load(s.port(), sessions, hello, window);
        consider("server's shape", b.serverShape);
    }
    // Tried with as many threads as the server's shape and with one per hardware thread. When the
    // two counts are equal, the shape is simply measured twice.
    for (const int threads : {serverIoThreads(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))}) {
        ContextPerThreadServer s(threads);
        const std::string shape = "context per thread x" + std::to_string(threads);
        consider(shape.c_str(), load(s.port(), sessions, hello, window));
    }
    {
        ThreadPerConnectionServer s;
        consider("thread per connection", load(s.port(), sessions, hello, window));
    }
    return b;
}

void printHeader()
{
    std::printf("Loopback HTTP keep-alive sessions, one client thread each; the server's %d I/O threads.\n"
                "CPU/req: the server's CPU per request (the process's less the clients'). Ratios: this row over the "
                "bare Beast \"hello\" server of the server's shape (asynchronous, a strand per connection, as many "
                "I/O threads) and over the fastest bare shape of this run.\n",
                serverIoThreads());
    std::printf("%-34s %4s %8s %8s %8s %9s %4s | %13s %13s\n", "", "sess", "req/s", "p50 ms", "p99 ms", "CPU/req us",
                "fail", "CPU x shape/x best", "p50 x shape/x best");
}

// Uses the same columns as printRow() up to the bar; after it come the fastest shapes, where other
// rows have their ratios.
void printBaselines(int sessions, const Baselines& b)
{
    const Figures& f = b.serverShape;
    std::printf("%-34s %4d %8.0f %8.3f %8.3f %9.1f %4d |   fastest: CPU %.1f us (%s), p50 %.3f ms (%s)\n",
                "bare Beast, server's shape", sessions, f.perSecond(), f.percentile(0.5), f.percentile(0.99),
                f.cpuPerRequestUs(), f.failures, b.fastestCpuUs, b.fastestCpuShape.c_str(), b.fastestP50Ms,
                b.fastestP50Shape.c_str());
}

void printRow(const std::string& what, int sessions, const Figures& f, const Baselines& b)
{
    // A baseline without samples is 0, and the ratio is then printed as 0 instead of dividing by
    // it. A row at 60 us against 30 for the server's shape and 20 for the fastest shows 2.0x and
    // 3.0x.
    const auto ratio = [](double x, double base) { return base > 0 ? x / base : 0.0; };
    std::printf("%-34s %4d %8.0f %8.3f %8.3f %9.1f %4d | %6.1fx %6.1fx %6.1fx %6.1fx\n", what.c_str(), sessions,
                f.perSecond(), f.percentile(0.5), f.percentile(0.99), f.cpuPerRequestUs(), f.failures,
                ratio(f.cpuPerRequestUs(), b.serverShape.cpuPerRequestUs()), ratio(f.cpuPerRequestUs(), b.fastestCpuUs),
                ratio(f.percentile(0.5), b.serverShape.percentile(0.5)), ratio(f.percentile(0.5), b.fastestP50Ms));
    // Shows each row as soon as it is measured, even when the output goes to a pipe or a file and
    // is buffered.
    std::fflush(stdout);
}

}  // namespace vandrel::bench
