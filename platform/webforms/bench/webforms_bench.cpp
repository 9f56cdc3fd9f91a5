// Requests per second and latency of an asynchronous event and of a full
// render of the demo form (about fifty controls), with 100 sessions at once
// over loopback HTTP; then the same two operations in process, without
// sockets. Bounded in count and time; prints its figures.
#include "webforms/demo/demo_form.h"
#include "webforms/testing/harness.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

using namespace vandrel::webforms;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSessions = 100;
constexpr int kRequestsPerSession = 100;
constexpr auto kTimeLimit = std::chrono::seconds(60);

std::string between(const std::string& text, const std::string& before, const std::string& after)
{
    const auto start = text.find(before);
    if (start == std::string::npos)
        return {};
    const auto from = start + before.size();
    return text.substr(from, text.find(after, from) - from);
}

struct Figures {
    double seconds = 0;
    std::vector<double> latenciesMs;
    int failures = 0;
};

void report(const char* what, Figures& f)
{
    std::sort(f.latenciesMs.begin(), f.latenciesMs.end());
    auto pct = [&](double p) {
        if (f.latenciesMs.empty())
            return 0.0;
        return f.latenciesMs[std::min(f.latenciesMs.size() - 1, static_cast<size_t>(p * static_cast<double>(f.latenciesMs.size())))];
    };
    std::printf("%-34s %7zu requests %9.0f req/s   latency ms: p50 %6.2f  p95 %6.2f  p99 %6.2f  max %7.2f  failures %d\n",
                what, f.latenciesMs.size(), static_cast<double>(f.latenciesMs.size()) / f.seconds, pct(0.50), pct(0.95),
                pct(0.99), f.latenciesMs.empty() ? 0.0 : f.latenciesMs.back(), f.failures);
}

// Each of kSessions threads opens its own session and repeats one request.
Figures load(int port, bool async)
{
    Figures out;
    std::vector<std::vector<double>> latencies(kSessions);
    std::atomic<int> failures{0};
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    const auto deadline = Clock::now() + kTimeLimit;
    std::vector<std::thread> threads;
    for (int i = 0; i < kSessions; ++i) {
        threads.emplace_back([&, i] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            const auto page = client.Get("/demo/");
            std::string cookies;
            if (page) {
                for (const auto& [name, value] : page->headers)
                    if (name == "Set-Cookie")
                        cookies += (cookies.empty() ? "" : "; ") + value.substr(0, value.find(';'));
            }
            const std::string body = page ? "__track=" + between(page->body, "name=\"__track\" value=\"", "\"") +
                                                 "&__fid=" + between(page->body, "name=\"__fid\" value=\"", "\"") +
                                                 "&__form=DemoForm&__ev=IWButtonAsync%3Aclick&__async=1&IWEditName=bench"
                                          : std::string();
            const httplib::Headers headers{{"Cookie", cookies}};
            ++ready;
            while (!go)
                std::this_thread::yield();
            for (int n = 0; n < kRequestsPerSession && Clock::now() < deadline; ++n) {
                const auto t0 = Clock::now();
                const auto r = async ? client.Post("/demo/", headers, body, "application/x-www-form-urlencoded")
                                     : client.Get("/demo/", headers);
                const auto t1 = Clock::now();
                if (!r || r->status != 200)
                    ++failures;
                else
                    latencies[static_cast<size_t>(i)].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    }
    while (ready < kSessions)
        std::this_thread::yield();
    const auto start = Clock::now();
    go = true;
    for (auto& t : threads)
        t.join();
    out.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& l : latencies)
        out.latenciesMs.insert(out.latenciesMs.end(), l.begin(), l.end());
    out.failures = failures;
    return out;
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

}  // namespace

int main(int argc, char** argv)
{
    Application app;
    demo::installDemo(app);
    Listeners listeners(app);
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    config.httpPort = 0;
    if (!listeners.start(config)) {
        std::fprintf(stderr, "cannot listen: %s\n", qPrintable(listeners.error()));
        return 1;
    }
    std::printf("Demo form over loopback HTTP, %d sessions at once, %d requests each:\n", kSessions, kRequestsPerSession);
    Figures async = load(listeners.httpPort(), true);
    report("asynchronous event (POST)", async);
    Figures full = load(listeners.httpPort(), false);
    report("full render (GET of the page)", full);
    listeners.stop();
    std::fflush(stdout);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
