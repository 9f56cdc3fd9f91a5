// The demo form (about fifty controls) over loopback HTTP, at 1, 10 and 100
// keep-alive sessions at once: an asynchronous event posted as the page
// script posts it, and a full render, beside the bare Beast "hello" servers
// measured in the same run (loopback_load.h); the ratios say what the page
// layer and its transport cost over the bare socket work. First, what an idle
// connection costs; last, the same two operations in process, without
// sockets. Bounded in time; prints its figures.
#include "loopback_load.h"
#include "webforms/compression.h"
#include "webforms/demo/demo_form.h"
#include "webforms/testing/harness.h"
#include "webforms/testing/process_memory.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace vandrel;
using namespace vandrel::webforms;
using vandrel::webforms::testing::residentKb;

namespace {

// --- The load: the demo form's sessions -----------------------------------------

// Opens the demo form; then either posts its asynchronous button as the
// page script does (every field of the form) or shows the page again.
class DemoScript : public bench::SessionScript {
public:
    explicit DemoScript(bool asyncEvent) : asyncEvent_(asyncEvent) {}
    bool open(bench::HttpSession& s) override
    {
        std::string page;
        if (!s.get("/demo/", &page))
            return false;
        fields_ = bench::formFields(page);
        bench::setField(fields_, "IWEditName", "bench");
        bench::setField(fields_, "__ev", "IWButtonAsync:click");
        bench::setField(fields_, "__async", "1");
        return true;
    }
    bool step(bench::HttpSession& s) override
    {
        if (!asyncEvent_)
            return s.get("/demo/");
        // Each event from the page as the answer before it left it.
        std::string answer;
        if (!s.post("/demo/", bench::formEncode(fields_), &answer))
            return false;
        bench::setField(fields_, "__seq", bench::answeredSequence(answer));
        return true;
    }

private:
    bool asyncEvent_;
    bench::Fields fields_;
};

// What an idle connection costs the server: the process's growth while
// 2000 connections that sent nothing are held, per connection.
void idleConnectionCost(int port)
{
    constexpr int kIdle = 2000;
    std::vector<int> fds;
    const long before = residentKb();
    for (int i = 0; i < kIdle; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            if (fd >= 0)
                ::close(fd);
            break;
        }
        fds.push_back(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const long after = residentKb();
    std::printf("idle connections: %zu held, %.1f KB of the process each (client sockets included)\n\n", fds.size(),
                fds.empty() ? 0.0 : static_cast<double>(after - before) / static_cast<double>(fds.size()));
    for (int fd : fds)
        ::close(fd);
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
    // Every session of the load comes from one address.
    config.limits.maxConnectionsPerAddress = 100000;
    if (!listeners.start(config)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(listeners.error()));
        return 1;
    }
    idleConnectionCost(listeners.httpPort());
    bench::printHeader();
    for (const int sessions : {1, 10, 100}) {
        const bench::Baselines bare = bench::measureBaselines(sessions);
        bench::printBaselines(sessions, bare);
        for (const bool asyncEvent : {true, false}) {
            const auto figures = bench::load(listeners.httpPort(), sessions,
                                             [asyncEvent](int) { return std::make_unique<DemoScript>(asyncEvent); });
            bench::printRow(asyncEvent ? "asynchronous event" : "full render (GET)", sessions, figures, bare);
        }
    }
    listeners.stop();
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
