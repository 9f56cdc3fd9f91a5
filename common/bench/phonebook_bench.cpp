// The phonebook's list queries on the embedded database at 10 000, 100 000
// and 1 000 000 contacts (VANDREL_BENCH_CONTACTS, a comma list, overrides):
// the first window of 30 in name order, a deep one (record 20 000), a common
// and a rare name filter, a phone filter. Each runs through Qt Sql and, as
// its bare baseline, on the sqlite3 API over the same connection; the
// ratios print after the table.

#include "db/phonebook_database.h"

#include <QSqlQuery>

#include "ratio_reporter.h"
#include "raw_sqlite.h"
#include "sample_phonebook.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vandrel::db;

namespace {

using Fixture = vandrel::bench::SamplePhonebook;

Fixture& fixture(int contacts)
{
    return vandrel::bench::samplePhonebook(contacts);
}

struct Window {
    const char* name;
    int offset;
    const char* column;  // filtered column, or none
    const char* text;
};

const Window kWindows[] = {
    {"first", 0, nullptr, ""},
    {"deep_20000", 19999, nullptr, ""},
    {"filtered_name", 0, "C0", "ștefan"},
    {"rare_name_filter", 0, "C0", "99999"},
    {"phone_filter", 0, "C13", "07"},
};

QString sqlFor(const SqlDialect& d, const Window& w)
{
    QString sql = "SELECT C0, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, C17, C18, "
                  "C19, C21, CNP FROM CommonAgenda";
    if (w.column)
        sql += " WHERE " + d.like(d.lower(w.column), "?");
    sql += " ORDER BY " + d.orderTerm("C0") + ", " + d.orderTerm("C1") + ", " + d.orderTerm("C2") + ", CNP" +
           d.window(30, w.offset);
    return sql;
}

QVariantList valuesFor(const Window& w)
{
    if (!w.column)
        return {};
    return {"%" + QString::fromUtf8(w.text) + "%"};
}

void throughQt(benchmark::State& state, int contacts, const Window& w)
{
    Fixture& f = fixture(contacts);
    QSqlQuery q(f.db.connection());
    q.setForwardOnly(true);
    q.prepare(sqlFor(f.db.dialect(), w));
    int rows = 0;
    for (auto _ : state) {
        for (const QVariant& v : valuesFor(w))
            q.addBindValue(v);
        q.exec();
        rows = 0;
        while (q.next()) {
            for (int c = 0; c < 22; ++c)
                benchmark::DoNotOptimize(q.value(c).toString());
            ++rows;
        }
    }
    state.counters["rows"] = rows;
}

void bare(benchmark::State& state, int contacts, const Window& w)
{
    Fixture& f = fixture(contacts);
    vandrel::bench::RawQuery q(f.db.connection(), sqlFor(f.db.dialect(), w), valuesFor(w));
    int rows = 0;
    for (auto _ : state)
        rows = q.run();
    state.counters["rows"] = rows;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::vector<std::string> names;
    for (const int n : vandrel::bench::benchSizes()) {
        for (const Window& w : kWindows) {
            if (w.offset + 30 > n)
                continue;
            const std::string name = std::to_string(n) + "/" + w.name;
            benchmark::RegisterBenchmark(("qt/" + name).c_str(), throughQt, n, w)->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("bare/" + name).c_str(), bare, n, w)->Unit(benchmark::kMillisecond);
            names.push_back(name);
        }
    }
    vandrel::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nQt Sql / the same SQL on the bare sqlite3 API:\n");
    for (const std::string& name : names)
        reporter.ratio(name, "qt/" + name, "bare/" + name);
    benchmark::Shutdown();
    return 0;
}
