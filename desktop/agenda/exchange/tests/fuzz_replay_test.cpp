// The fuzz targets' seeds, replayed: each reader takes every seed.

#include "exchange_fuzz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vandrel::desktop::exchange;

namespace {

// The reader returns nothing, so a seed fails by crashing or by what the reader itself checks, not
// by a result compared here.
void replay(const char* folder, void (*reader)(const std::uint8_t*, std::size_t))
{
    const QDir dir(QStringLiteral(EXCHANGE_SEEDS "/") + QLatin1String(folder));
    const QStringList seeds = dir.entryList(QDir::Files);
    // A missing folder also gives an empty list, and without this check the test would pass with
    // no seed replayed.
    ASSERT_FALSE(seeds.isEmpty()) << folder;
    for (const QString& name : seeds) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        reader(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
}

}  // namespace

TEST(CsvFuzzSeeds, Replayed) { replay("csv", fuzzCsvReader); }

TEST(VCardFuzzSeeds, Replayed) { replay("vcard", fuzzVCardReader); }
