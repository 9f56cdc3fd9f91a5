// Times the phonebook list query — the first 30 rows in name order — over
// 100 000 contacts on the embedded database, with and without a filter.

#include "db/phonebook_database.h"

#include <QSqlQuery>

#include "sample_phonebook.h"

#include <benchmark/benchmark.h>

using namespace vandrel::db;

namespace {

constexpr int kContacts = 100000;

using Fixture = vandrel::bench::SamplePhonebook;

Fixture& fixture()
{
    static Fixture f(kContacts);
    return f;
}

void listWindow(benchmark::State& state, const QString& filter)
{
    Fixture& f = fixture();
    const SqlDialect& d = f.db.dialect();
    QString sql = "SELECT C0, C1, C2, C3, C4, C5, C6, C7, C8, C9, C10, C11, C12, C13, C14, C15, C16, C17, C18, "
                  "C19, C21, CNP FROM CommonAgenda";
    if (!filter.isEmpty())
        sql += " WHERE " + d.like(d.lower("C0"), "?");
    sql += " ORDER BY " + d.orderTerm("C0") + ", " + d.orderTerm("C1") + ", " + d.orderTerm("C2") + d.limit(30);
    QSqlQuery q(f.db.connection());
    q.setForwardOnly(true);
    q.prepare(sql);
    int rows = 0;
    for (auto _ : state) {
        if (!filter.isEmpty())
            q.addBindValue("%" + filter + "%");
        q.exec();
        rows = 0;
        while (q.next())
            ++rows;
    }
    state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK_CAPTURE(listWindow, unfiltered, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listWindow, filtered_name, QString::fromUtf8("ștefan"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(listWindow, filtered_rare, QString("99999"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
