// Times the internal phonebook window over 100 000 contacts on the embedded
// database: opening it (the first block of 512 and the count), a click on a
// title (sorted by the server: the name has an index, the phone has none),
// a search by name and the next block at any depth. Each prints its ratio
// against the bare query of the first block, measured in the same run.
//
// And the import a user runs in that window: a CSV file of 10 000 contacts,
// half of them already in the phonebook (overwritten by "Salvează tot"),
// against the bare baseline of the same writes on the sqlite3 C API in one
// transaction (each name looked up by its index, then updated or inserted).

#include "agenda_window.h"
#include "agenda_windows.h"
#include "contact_exchange.h"
#include "csv_contacts.h"
#include "data_grid.h"
#include "dublura_contact.h"
#include "exchange_chooser.h"
#include "fake_host.h"
#include "smooth_button.h"

#include "db/sql_dialect.h"
#include "db/sqlite_unicode.h"
#include "ratio_reporter.h"
#include "sample_phonebook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <array>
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

constexpr int kIncoming = 10000;

// The import's file: flavour 3, every second contact named as one stored.
QByteArray importFile(const QStringList& storedNames)
{
    QString text = exchange::csvHeaderLine(3) + "\r\n";
    for (int k = 0; k < kIncoming; ++k) {
        exchange::ContactValues v;
        v[0] = k % 2 == 0 ? storedNames[k / 2] : QString("Nou Contact %1").arg(k);
        v[1] = QString("Firma %1").arg(k % 500);
        v[5] = QString("021%1").arg(k, 7, 10, QChar('0'));
        v[6] = QString("07%1").arg(k, 8, 10, QChar('0'));
        v[11] = QString("c%1@example.ro").arg(k);
        v[19] = "note, with a comma";
        text += exchange::csvContactLine(3, v) + "\r\n";
    }
    return text.toUtf8();
}

QStringList storedNames(const QSqlDatabase& db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(QString("SELECT C0 FROM InternalAgenda ORDER BY CNP LIMIT %1").arg(kIncoming / 2));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Answers whatever the import asks, as a user who means it: "Din fișier" in
// the chooser, Yes to the count, "Salvează tot" to the first duplicate, OK
// to the summary.
class Answerer : public QObject {
public:
    Answerer()
    {
        timer_.setInterval(0);
        connect(&timer_, &QTimer::timeout, this, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                QAbstractButton* yes = box->button(QMessageBox::Yes);
                (yes ? yes : box->button(QMessageBox::Ok))->click();
            } else if (auto* duplicate = qobject_cast<TDubluraContact*>(modal)) {
                duplicate->AdvSmoothButton2Click();
            } else if (auto* chooser = qobject_cast<TImportContacte*>(modal)) {
                chooser->AdvSmoothButton(2)->click();
            }
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

void importIntoTheWindow(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto fresh = std::make_unique<Program>();
        QTemporaryDir dir;
        const QString path = dir.filePath("contacts.csv");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(importFile(storedNames(fresh->sample->db.connection())));
        file.close();
        fresh->window->findChild<ContactExchange*>()->openFile = [path](QWidget*, const QString&) { return path; };
        Answerer answerer;
        state.ResumeTiming();

        fresh->window->Action6Execute();

        state.PauseTiming();
        QSqlQuery q(fresh->sample->db.connection());
        q.exec("SELECT COUNT(*) FROM InternalAgenda");
        q.next();
        state.counters["rows"] = q.value(0).toInt();
        fresh.reset();
        state.ResumeTiming();
    }
}

// The bare baseline: the same 10 000 contacts' writes on the C API.
void bareSqliteImport(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        bench::SamplePhonebook sample(kContacts, "InternalAgenda");
        const QStringList names = storedNames(sample.db.connection());
        sqlite3* db = db::sqliteHandle(sample.db.connection());
        sqlite3_stmt *find = nullptr, *update = nullptr, *insert = nullptr;
        // By the name's index, whose collation folds case: the exact name
        // is told apart among what it finds.
        const QByteArray byName = ("SELECT CNP, C0 FROM InternalAgenda WHERE " +
                                   db::SqlDialect::forDriver("QSQLITE").collated("C0") + " = ? ORDER BY CNP")
                                      .toUtf8();
        sqlite3_prepare_v2(db, byName.constData(), -1, &find, nullptr);
        sqlite3_prepare_v2(db, "UPDATE InternalAgenda SET C1 = ?, C5 = ?, C6 = ?, C11 = ?, C19 = ? WHERE CNP = ?", -1,
                           &update, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO InternalAgenda (C0, C1, C5, C6, C11, C19, C20, C21, CNP) "
                           "VALUES (?, ?, ?, ?, ?, ?, '', '2', ?)",
                           -1, &insert, nullptr);
        std::vector<std::array<QByteArray, 6>> rows;
        for (int k = 0; k < kIncoming; ++k)
            rows.push_back({(k % 2 == 0 ? names[k / 2] : QString("Nou Contact %1").arg(k)).toUtf8(),
                            QString("Firma %1").arg(k % 500).toUtf8(),
                            QString("021%1").arg(k, 7, 10, QChar('0')).toUtf8(),
                            QString("07%1").arg(k, 8, 10, QChar('0')).toUtf8(),
                            QString("c%1@example.ro").arg(k).toUtf8(), QByteArray("note, with a comma")});
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        int k = 0;
        for (const auto& r : rows) {
            auto text = [](sqlite3_stmt* s, int i, const QByteArray& v) {
                sqlite3_bind_text(s, i, v.constData(), int(v.size()), SQLITE_STATIC);
            };
            sqlite3_reset(find);
            text(find, 1, r[0]);
            QByteArray key;
            while (key.isEmpty() && sqlite3_step(find) == SQLITE_ROW)
                if (r[0] == reinterpret_cast<const char*>(sqlite3_column_text(find, 1)))
                    key = reinterpret_cast<const char*>(sqlite3_column_text(find, 0));
            if (!key.isEmpty()) {
                sqlite3_reset(update);
                for (int i = 1; i < 6; ++i)
                    text(update, i, r[size_t(i)]);
                text(update, 6, key);
                sqlite3_step(update);
            } else {
                const QByteArray key = QString("%1").arg(900000 + k, 25, 10, QChar('0')).toUtf8();
                sqlite3_reset(insert);
                for (int i = 0; i < 6; ++i)
                    text(insert, i + 1, r[size_t(i)]);
                text(insert, 7, key);
                sqlite3_step(insert);
            }
            ++k;
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        state.PauseTiming();
        sqlite3_finalize(find);
        sqlite3_finalize(update);
        sqlite3_finalize(insert);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(firstBlockQueryAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(openWindow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleClick, name, "C0")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(titleClick, phone, "C5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, name, "ștefan")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(search, rare_name, "99999")->Unit(benchmark::kMillisecond);
BENCHMARK(nextBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(bareSqliteImport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(importIntoTheWindow)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    std::printf("\nAgainst the same writes on the bare sqlite3 C API, in one transaction:\n");
    reporter.ratio("import 10 000 CSV contacts into 100 000 (the window's run)", "importIntoTheWindow/iterations:1",
                   "bareSqliteImport/iterations:1");
    benchmark::Shutdown();
    made.reset();
    return 0;
}
