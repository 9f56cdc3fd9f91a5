// Times the imports' hot paths on the embedded database: 10 000 contacts of
// a CSV file (flavour 3, half of them duplicates overwritten by "Salvează
// tot") into a phonebook of 100 000, and reading 10 000 vCards.

#include "csv_contacts.h"
#include "import_pipeline.h"
#include "text_codec.h"
#include "vcard_contacts.h"

#include "sample_phonebook.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::exchange;

namespace {

// The names to overwrite are read from the stored contacts, so kStored has to stay well above the
// 5000 the query takes.
constexpr int kStored = 100000;
constexpr int kIncoming = 10000;

// Stands in for the duplicate dialog, so that no window is needed: it keeps the incoming values as
// they are and answers for all duplicates at once.
class SaveAll : public DuplicateResolver {
public:
    ContactValues ask(const ContactValues& incoming, const ContactValues&, DuplicateAnswer& answer) override
    {
        answer.SalveazaTot = true;
        return incoming;
    }
};

// Even k takes a stored name, odd k a new one. The index wraps round the list: with 5000 names, k
// = 0 and k = 5000 share a name. For k = 42 the phones are 0210000042 and 0700000042. The comma in
// the note makes the CSV writer and reader deal with a separator inside a value.
ContactValues incoming(int k, const QStringList& storedNames)
{
    ContactValues v;
    v[0] = k % 2 == 0 ? storedNames[k % storedNames.size()] : QStringLiteral("Nou Contact %1").arg(k);
    v[1] = QStringLiteral("Firma %1").arg(k % 500);
    v[5] = QStringLiteral("021%1").arg(k, 7, 10, QLatin1Char('0'));
    v[6] = QStringLiteral("07%1").arg(k, 8, 10, QLatin1Char('0'));
    v[11] = QStringLiteral("c%1@example.ro").arg(k);
    v[19] = QStringLiteral("note, with a comma");
    return v;
}

// The timed part runs from the file's bytes to the pipeline's finish: decoding, splitting,
// matching the columns and storing.
void csvIntoLargePhonebook(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The import changes the table, so each iteration builds its own phonebook, with the clock
        // stopped.
        bench::SamplePhonebook sample(kStored, "InternalAgenda");
        QStringList names;
        QSqlQuery q(sample.db.connection());
        q.exec("SELECT C0 FROM InternalAgenda LIMIT 5000");
        while (q.next())
            names << q.value(0).toString();
        QString text = csvHeaderLine(3) + "\r\n";
        for (int k = 0; k < kIncoming; ++k)
            text += csvContactLine(3, incoming(k, names)) + "\r\n";
        const QByteArray bytes = text.toUtf8();
        state.ResumeTiming();

        const CsvRecords read = splitCsvRecords(decodeText(bytes));
        const CsvColumns columns = CautaColoane(read.records.first());
        SqlContactTarget target(sample.db.connection(), "InternalAgenda", std::nullopt, "2");
        SaveAll resolver;
        ImportPipeline pipeline(target, resolver);
        pipeline.begin();
        // Record 0 is the header, already used for the columns.
        for (int i = 1; i < read.records.size(); ++i)
            pipeline.run(csvValues(columns, read.records[i]), columns.carried());
        pipeline.finish();
        state.counters["stored"] = pipeline.stored();
    }
}

void readVCardFiles(benchmark::State& state)
{
    QByteArray bytes;
    // With a single name in the list, k % 1 is 0 and every even card is "Pop Ana". The bytes are
    // made once, before the loop, as reading leaves them unchanged.
    for (int k = 0; k < kIncoming; ++k)
        bytes += (CreeazaVCard(incoming(k, {"Pop Ana"}), 3, false, QDateTime::currentDateTimeUtc())
                      .join("\r\n") + "\r\n")
                     .toUtf8();
    for (auto _ : state) {
        const QVector<ContactValues> cards = readVCards(bytes);
        benchmark::DoNotOptimize(cards.size());
        state.counters["cards"] = double(cards.size());
    }
}

}  // namespace

// One iteration, since each needs a new phonebook of 100 000 contacts.
BENCHMARK(csvIntoLargePhonebook)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(readVCardFiles)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
