// The iPhone agenda page with a window of 30 contacts, in process through the
// headless browser, on the data module and an embedded phonebook of 1 000
// contacts: a full render with the gzip a browser's request gets, and the
// next and previous windows in turn (asynchronous events that read a window
// and answer its changes). Beside them, in the same run, the bare baseline:
// a form of one label rendered and compressed by the same page layer. Prints
// the ratios and the full render's time against its 5 ms target.

#include "iphone/tests/iphone_fixture.h"

#include "webforms/compression.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "ratio_reporter.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

constexpr int kContacts = 1000;

// The page tests' own set-up (data module, families, browser, the user
// "ion"), used as a fixture outside a test.
class AgendaPage : public IPhoneTest {
public:
    AgendaPage()
    {
        options.listRows = QStringLiteral("30");
        sql(QStringLiteral("INSERT INTO CommonAgenda (C0, C1, C5, C20, C21, CNP) WITH RECURSIVE g(n) AS (SELECT 1 "
                           "UNION ALL SELECT n + 1 FROM g WHERE n < %1) SELECT 'Contact ' || n, 'Firma ' || (n % 50), "
                           "'021 555 ' || n, '0', '3', 'K' || n FROM g")
                .arg(kContacts));
        page = &open(kCommonAgenda);
    }
    void TestBody() override {}

    // The page as a GET shows it again, compressed: its size.
    std::size_t renderCompressed()
    {
        return webforms::gzipCompress(browser.open(QLatin1String(IPhonePages::kPath)).body.toStdString()).size();
    }
    // The next or the previous window: the controls the answer changes.
    qsizetype move(bool next) { return browser.click(page->TIWIButtonMenu[next ? 8 : 9]).changed.size(); }

    iphone::TIWiPhoneAgenda* page = nullptr;
};

AgendaPage& agenda()
{
    static std::unique_ptr<AgendaPage> made = std::make_unique<AgendaPage>();
    return *made;
}

// The smallest page the layer serves.
class BareForm : public webforms::Form {
public:
    explicit BareForm(webforms::Session& s) : Form(s, QStringLiteral("BareForm")) {}
    webforms::Label IWLabel1{*this, QStringLiteral("IWLabel1")};
};

void fullRender(benchmark::State& state)
{
    AgendaPage& a = agenda();
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = a.renderCompressed();
    state.counters["items"] = double(a.page->TIWIPhoneList1.items().size());
    state.counters["gzip_B"] = double(bytes);
}

void nextPrevious(benchmark::State& state)
{
    AgendaPage& a = agenda();
    a.renderCompressed();
    bool next = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.move(next));
        next = !next;
    }
}

void bareRender(benchmark::State& state)
{
    webforms::Application app;
    app.mapPath<BareForm>(QStringLiteral("/bare/"));
    webforms::testing::Harness browser(app);
    browser.open(QStringLiteral("/bare/"));
    for (auto _ : state)
        benchmark::DoNotOptimize(webforms::gzipCompress(browser.open(QStringLiteral("/bare/")).body.toStdString()).size());
}

}  // namespace

int main(int argc, char** argv)
{
    vandrel::test::ensureApp();
    benchmark::Initialize(&argc, argv);
    agenda();
    benchmark::RegisterBenchmark("agenda_full_render_gzip", fullRender)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("agenda_next_previous", nextPrevious)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("bare_full_render_gzip", bareRender)->Unit(benchmark::kMillisecond);
    vandrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nagenda page of 30 contacts / the bare page, both rendered and compressed:\n");
    reporter.ratio("full render + gzip", "agenda_full_render_gzip", "bare_full_render_gzip");
    reporter.ratio("next or previous window (asynchronous)", "agenda_next_previous", "bare_full_render_gzip");
    std::printf("target: full render + gzip of the agenda page <= 5 ms (see the table above)\n");
    benchmark::Shutdown();
    return 0;
}
