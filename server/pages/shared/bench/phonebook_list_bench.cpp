// Times one list load through the shared loader - the query, the pass over
// its rows and the window handed to the list - over 100 000 contacts on the
// embedded database: the first window and a deep one (record 20 000), with
// and without a filter.

#include "shared/phonebook_list.h"

#include "data_connection.h"
#include "user_session.h"

#include "db/phonebook_database.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include "sample_phonebook.h"

#include <benchmark/benchmark.h>

using namespace vandrel;
using namespace vandrel::pages;

namespace {

constexpr int kContacts = 100000;
constexpr int kWindow = 30;

// Counts what a load hands to the list, as a page's list would take it.
class CountingView : public ContactListView {
public:
    void ClearList() override { contacts = headers = 0; }
    void SetWindowFlags(bool, bool) override {}
    void AddSection(const QString&) override { ++headers; }
    void AddContact(const QStringList&, int) override { ++contacts; }
    void ShowFirstContact() override {}
    void AddNoContact(const QString&) override {}
    int contacts = 0;
    int headers = 0;
};

using Fixture = vandrel::bench::SamplePhonebook;

Fixture& fixture()
{
    static Fixture f(kContacts);
    return f;
}

// from: the record the window starts at; name, phone: the quick filter.
void load(benchmark::State& state, int from, const char* name, const char* phone, bool byName)
{
    Fixture& f = fixture();
    core::TIWUserSession s(true, 1);
    s.a_TipAgenda = kCommonAgenda;
    SetQuickFilter(s, QString::fromUtf8(name), {}, QString::fromUtf8(phone));
    CountingView view;
    ListTexts texts;
    for (auto _ : state) {
        s.a_DirRec = 0;
        LoadWindow(s, {kCommonAgenda, byName, from, kWindow, 1}, view, texts, &f.db);
    }
    state.counters["contacts"] = view.contacts;
    state.counters["headers"] = view.headers;
}

// The same query, its rows stepped over and not read: what the database
// itself costs of a load.
void queryAlone(benchmark::State& state, int from)
{
    Fixture& f = fixture();
    const db::SqlDialect& d = f.db.dialect();
    const ListQuery lq = BuildListQuery(kCommonAgenda, true, true, {}, {}, from + kWindow - 1, d);
    QSqlQuery q(f.db.connection());
    q.setForwardOnly(true);
    q.prepare(lq.sql);
    int rows = 0;
    for (auto _ : state) {
        q.exec();
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK_CAPTURE(queryAlone, first_window, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(queryAlone, deep_window_20000, 20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, first_window, 1, "", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000, 20000, "", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, first_window_by_company, 1, "", "", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000_by_company, 20000, "", "", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, first_window_filtered_name, 1, "ștefan", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000_filtered_name, 20000, "a", "", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, first_window_filtered_phone, 1, "", "07", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(load, deep_window_20000_filtered_phone, 20000, "", "07", true)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
