// Times the phonebook list query — the first 30 rows in name order — over
// 100 000 contacts on the embedded database, with and without a filter.

#include "db/phonebook_database.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace vandrel::db;

namespace {

constexpr int kContacts = 100000;

struct Fixture {
    QTemporaryDir dir;
    PhonebookDatabase db{PhonebookParams::fromServerSetting("(local)", "", "", dir.path())};

    Fixture()
    {
        db.createTables();
        QSqlDatabase c = db.connection();
        c.transaction();
        QSqlQuery q(c);
        q.prepare("INSERT INTO CommonAgenda (C0, C1, C2, C5, C20, C21, CNP) VALUES (?, ?, ?, ?, '0', '3', ?)");
        static const char* first[] = {"Ana", "Ștefan", "Ion", "Maria", "Radu", "Elena", "Mihai", "Ioana", "Andrei", "Țara"};
        static const char* last[] = {"Popescu", "Ionescu", "Dumitru", "Stan", "Gheorghe", "Matei", "Rusu", "Marin"};
        auto* rng = QRandomGenerator::global();
        for (int i = 0; i < kContacts; ++i) {
            q.addBindValue(QString("%1 %2 %3").arg(QString::fromUtf8(last[rng->bounded(8)]),
                                                    QString::fromUtf8(first[rng->bounded(10)])).arg(i));
            q.addBindValue(QString("Firma %1").arg(rng->bounded(2000)));
            q.addBindValue(QString("Dept %1").arg(rng->bounded(20)));
            q.addBindValue(QString("021%1").arg(rng->bounded(10000000), 7, 10, QChar('0')));
            q.addBindValue(QString("%1").arg(i, 25, 10, QChar('0')));
            q.exec();
        }
        c.commit();
        QSqlQuery(c).exec("ANALYZE");
    }
};

Fixture& fixture()
{
    static Fixture f;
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
