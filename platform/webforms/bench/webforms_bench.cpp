// The demo form (about fifty controls) over loopback HTTP, at 1, 10 and 100
// keep-alive sessions at once: an asynchronous event and a full render,
// each against a bare Beast server that answers "hello" on as many I/O
// threads, built here and measured in the same run; the ratio says what the
// page layer and its transport cost over the bare socket work. The clients
// send no-delay and offer a browser's encodings, so the figures include the
// answer's compression and no Nagle stall. Then the same two operations in
// process, without sockets. Bounded in time; prints its figures.
#include "page_fields.h"
#include "webforms/compression.h"
#include "webforms/demo/demo_form.h"
#include "webforms/testing/harness.h"

#include <benchmark/benchmark.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace vandrel::webforms;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

using vandrel::bench::between;

constexpr auto kWindow = std::chrono::milliseconds(1500);

int ioThreads()
{
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 4);
}

// --- The bare baseline: "hello" to every request, keep-alive -----------------

class HelloSession : public std::enable_shared_from_this<HelloSession> {
public:
    explicit HelloSession(tcp::socket socket) : stream_(std::move(socket)) {}
    void read()
    {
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
        response_.prepare_payload();
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (!ec)
                self->read();
        });
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
};

class HelloServer {
public:
    HelloServer() : acceptor_(asio::make_strand(ioc_), tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
    {
        acceptor_.set_option(tcp::no_delay(true));
        accept();
        for (int i = 0; i < ioThreads(); ++i)
            threads_.emplace_back([this] { ioc_.run(); });
    }
    ~HelloServer()
    {
        ioc_.stop();
        for (auto& t : threads_)
            t.join();
    }
    int port() const { return acceptor_.local_endpoint().port(); }

private:
    void accept()
    {
        acceptor_.async_accept(asio::make_strand(ioc_), [this](beast::error_code ec, tcp::socket socket) {
            if (ec)
                return;
            socket.set_option(tcp::no_delay(true));
            std::make_shared<HelloSession>(std::move(socket))->read();
            accept();
        });
    }

    asio::io_context ioc_;
    tcp::acceptor acceptor_;
    std::vector<std::thread> threads_;
};

// --- The load: one thread per keep-alive session ----------------------------

enum class Kind { Hello, AsyncEvent, FullRender };

struct Figures {
    std::vector<double> latenciesMs;
    double seconds = 0;
    int failures = 0;
    std::size_t answerBytes = 0;

    double perSecond() const { return seconds > 0 ? static_cast<double>(latenciesMs.size()) / seconds : 0; }
    double percentile(double p) const
    {
        if (latenciesMs.empty())
            return 0;
        return latenciesMs[std::min(latenciesMs.size() - 1, static_cast<size_t>(p * static_cast<double>(latenciesMs.size())))];
    }
};

// A session's client: connects, opens its session on the demo form (not
// for the baseline), then repeats its one request until the window closes.
void runSession(int port, Kind kind, const Clock::time_point& until, const std::atomic<bool>& go, std::atomic<int>& ready,
                std::vector<double>& latencies, std::atomic<int>& failures, std::atomic<std::size_t>& lastBytes)
{
    std::size_t bytes = 0;
    asio::io_context ioc;
    beast::tcp_stream stream(ioc);
    beast::flat_buffer buffer;
    auto exchange = [&](http::request<http::string_body>& rq, http::response<http::string_body>& rs) {
        beast::error_code ec;
        http::write(stream, rq, ec);
        if (!ec)
            http::read(stream, buffer, rs, ec);
        return !ec && rs.result() == http::status::ok;
    };
    http::request<http::string_body> rq{http::verb::get, kind == Kind::Hello ? "/" : "/demo/", 11};
    rq.set(http::field::host, "127.0.0.1");
    // What a browser offers: the answer's compression is part of its cost.
    rq.set(http::field::accept_encoding, "gzip, deflate, br, zstd");
    bool connected = true;
    try {
        stream.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        stream.socket().set_option(tcp::no_delay(true));
    } catch (const std::exception&) {
        connected = false;
    }
    if (connected && kind != Kind::Hello) {
        http::response<http::string_body> page;
        connected = exchange(rq, page);
        std::string cookies;
        for (const auto& f : page)
            if (f.name() == http::field::set_cookie)
                cookies += (cookies.empty() ? "" : "; ") + std::string(f.value().substr(0, f.value().find(';')));
        rq.set(http::field::cookie, cookies);
        const std::string html = page[http::field::content_encoding] == "gzip" ? gzipDecompress(page.body()) : page.body();
        if (kind == Kind::AsyncEvent) {
            rq.method(http::verb::post);
            rq.set(http::field::content_type, "application/x-www-form-urlencoded");
            rq.body() = "__track=" + between(html, "name=\"__track\" value=\"", "\"") +
                        "&__fid=" + between(html, "name=\"__fid\" value=\"", "\"") +
                        "&__form=DemoForm&__ev=IWButtonAsync%3Aclick&__async=1&IWEditName=bench";
            rq.prepare_payload();
        }
    }
    ++ready;
    while (!go)
        std::this_thread::yield();
    while (connected && Clock::now() < until) {
        http::response<http::string_body> rs;
        const auto t0 = Clock::now();
        const bool ok = exchange(rq, rs);
        const auto t1 = Clock::now();
        if (!ok) {
            ++failures;
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        bytes = rs.body().size();
    }
    if (bytes)
        lastBytes = bytes;
}

Figures load(int port, Kind kind, int sessions)
{
    std::vector<std::vector<double>> latencies(static_cast<size_t>(sessions));
    std::atomic<int> failures{0};
    std::atomic<std::size_t> bytes{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    // The window opens once every session is set up; the sessions read it
    // after they see go.
    Clock::time_point until;
    std::vector<std::thread> threads;
    for (int i = 0; i < sessions; ++i)
        threads.emplace_back(runSession, port, kind, std::cref(until), std::cref(go), std::ref(ready),
                             std::ref(latencies[static_cast<size_t>(i)]), std::ref(failures), std::ref(bytes));
    while (ready < sessions)
        std::this_thread::yield();
    const auto start = Clock::now();
    until = start + kWindow;
    go = true;
    for (auto& t : threads)
        t.join();
    Figures out;
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& l : latencies)
        out.latenciesMs.insert(out.latenciesMs.end(), l.begin(), l.end());
    std::sort(out.latenciesMs.begin(), out.latenciesMs.end());
    out.failures = failures;
    out.answerBytes = bytes;
    return out;
}

void report(const char* what, int sessions, const Figures& f, const Figures* baseline)
{
    std::printf("%-22s %3d sessions %8.0f req/s   latency ms: p50 %6.2f  p99 %6.2f  failures %d  %6zu B", what,
                sessions, f.perSecond(), f.percentile(0.50), f.percentile(0.99), f.failures, f.answerBytes);
    if (baseline && f.perSecond() > 0)
        std::printf("   bare/this %5.2fx", baseline->perSecond() / f.perSecond());
    std::printf("\n");
}

void BM_AsyncEventInProcess(benchmark::State& state)
{
    Application app;
    demo::installDemo(app);
    testing::Harness browser(app);
    auto& form = browser.open<demo::DemoForm>(QStringLiteral("/demo/"));
    for (auto _ : state)
        benchmark::DoNotOptimize(browser.click(form.IWButtonAsync).changed.size());
}
BENCHMARK(BM_AsyncEventInProcess)->Unit(benchmark::kMicrosecond);

void BM_FullRenderInProcess(benchmark::State& state)
{
    Application app;
    demo::installDemo(app);
    testing::Harness browser(app);
    browser.open(QStringLiteral("/demo/"));
    for (auto _ : state)
        benchmark::DoNotOptimize(browser.open(QStringLiteral("/demo/")).body.size());
}
BENCHMARK(BM_FullRenderInProcess)->Unit(benchmark::kMicrosecond);

// The full render with the compression a browser's request gets.
void BM_FullRenderCompressedInProcess(benchmark::State& state)
{
    Application app;
    demo::installDemo(app);
    testing::Harness browser(app);
    browser.open(QStringLiteral("/demo/"));
    for (auto _ : state)
        benchmark::DoNotOptimize(gzipCompress(browser.open(QStringLiteral("/demo/")).body.toStdString()).size());
}
BENCHMARK(BM_FullRenderCompressedInProcess)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    Application app;
    demo::installDemo(app);
    Listeners listeners(app);
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    config.httpPort = 0;
    config.ioThreads = ioThreads();
    // Every session of the load comes from one address.
    config.limits.maxConnectionsPerAddress = config.limits.maxConnections;
    if (!listeners.start(config)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(listeners.error()));
        return 1;
    }
    HelloServer hello;
    std::printf("Loopback HTTP keep-alive sessions, %d I/O threads each, %.1f s per row; "
                "bare/this = the bare Beast server's requests per second over this row's:\n",
                ioThreads(), std::chrono::duration<double>(kWindow).count());
    for (const int sessions : {1, 10, 100}) {
        const Figures bare = load(hello.port(), Kind::Hello, sessions);
        report("bare Beast \"hello\"", sessions, bare, nullptr);
        report("asynchronous event", sessions, load(listeners.httpPort(), Kind::AsyncEvent, sessions), &bare);
        report("full render (GET)", sessions, load(listeners.httpPort(), Kind::FullRender, sessions), &bare);
    }
    listeners.stop();
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
