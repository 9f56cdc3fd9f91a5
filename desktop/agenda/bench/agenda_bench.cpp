// Times the internal phonebook window over 100 000 contacts on the embedded
// database: opening it (the first block of 512 and the count), a click on a
// title (sorted by the server: the name has an index, the phone has none),
// a search by name and the next block at any depth. Each prints its ratio
// against the bare query of the first block, measured in the same run.

#include "agenda_window.h"
#include "agenda_windows.h"
#include "data_grid.h"
#include "fake_host.h"

#include "ratio_reporter.h"
#include "sample_phonebook.h"

#include <QApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

using namespace vandrel;
using namespace vandrel::desktop;

namespace {

constexpr int kContacts = 100000;

struct Program {
    QTemporaryDir folder;
    std::unique_ptr<bench::SamplePhonebook> sample;
    std::unique_ptr<test::FakeHost> host;
    TAgenda* window = nullptr;

    Program()
    {
        sample = std::make_unique<bench::SamplePhonebook>(kContacts, "InternalAgenda", folder.filePath("Data"));
        host = std::make_unique<test::FakeHost>(folder.path());
        host->state().ConnectUniConnection1();
        host->createWindows(agendaWindows());
        window = dynamic_cast<TAgenda*>(host->window("Agenda2")->widget());
        window->show();
    }
    int column(const char* field) const { return window->DBGrid1()->dataModel().columnOfField(field); }
};

// Made on first use; it goes before the application does.
std::unique_ptr<Program> made;

Program& program()
{
    if (!made)
        made = std::make_unique<Program>();
    return *made;
}

// The baseline: the first block's query alone, its rows read.
void firstBlockQueryAlone(benchmark::State& state)
{
    QSqlQuery q(program().sample->db.connection());
    q.setForwardOnly(true);
    QStringList columns{"CNP"};
    for (int k = 0; k < 22; ++k)
        columns << QString("C%1").arg(k);
    columns << "CNP";
    q.prepare("SELECT " + columns.join(", ") + " FROM InternalAgenda ORDER BY CNP LIMIT 512");
    int rows = 0;
    for (auto _ : state) {
        q.exec();
        rows = 0;
        while (q.next()) {
            for (int i = 0; i < columns.size(); ++i)
                benchmark::DoNotOptimize(q.value(i));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

void openWindow(benchmark::State& state)
{
    Program& p = program();
    for (auto _ : state) {
        p.window->FormShow();
        p.window->DBGrid1()->viewport()->repaint();
    }
    state.counters["rows"] = p.window->dataSet().rowCount();
    state.counters["count"] = p.window->dataSet().recordCount();
}

void titleClick(benchmark::State& state, const char* field)
{
    Program& p = program();
    p.window->FormShow();
    for (auto _ : state) {
        p.window->DBGrid1TitleClick(p.column(field));
        p.window->DBGrid1()->viewport()->repaint();
    }
    state.counters["rows"] = p.window->dataSet().rowCount();
}

void search(benchmark::State& state, const char* name)
{
    Program& p = program();
    p.window->FormShow();
    ContactFilter& filter = p.host->state().FiltruContacte;
    filter.Cauta({QString::fromUtf8(name), "", "", ""});
    for (auto _ : state) {
        p.window->query().list(std::nullopt, filter);
        p.window->DBGrid1()->viewport()->repaint();
    }
    state.counters["count"] = p.window->dataSet().recordCount();
    filter.Renunta();
}

// The next block wherever the grid stands: the same cost at row 90 000 as
// at row 512.
void nextBlock(benchmark::State& state)
{
    Program& p = program();
    p.window->FormShow();
    DataSet& ds = p.window->dataSet();
    for (auto _ : state) {
        if (!ds.canFetchMore()) {
            state.PauseTiming();
            p.window->FormShow();
            state.ResumeTiming();
        }
        ds.fetchMore();
    }
    state.counters["rows"] = ds.rowCount();
}

}  // namespace

BENCHMARK(firstBlockQueryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(openWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleClick, name, "C0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleClick, phone, "C5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, name, "ștefan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, rare_name, "99999")->Unit(benchmark::kMillisecond);
BENCHMARK(nextBlock)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nAgainst the first block's bare query:\n");
    const std::string baseline = "firstBlockQueryAlone";
    reporter.ratio("open the internal window (block, count, paint)", "openWindow", baseline);
    reporter.ratio("title click on the name (indexed)", "titleClick/name", baseline);
    reporter.ratio("title click on the phone (no index)", "titleClick/phone", baseline);
    reporter.ratio("search a name, 10 000 found", "search/name", baseline);
    reporter.ratio("search a name, 1 found", "search/rare_name", baseline);
    reporter.ratio("the next block at any depth", "nextBlock", baseline);
    benchmark::Shutdown();
    made.reset();
    return 0;
}
