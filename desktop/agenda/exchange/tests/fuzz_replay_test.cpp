// The fuzz targets' seeds, replayed: each reader takes every seed.

#include "exchange_fuzz.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vandrel::desktop::exchange;

TEST(CsvFuzzSeeds, Replayed)
{
    const QDir dir(QStringLiteral(EXCHANGE_SEEDS "/csv"));
    const QStringList seeds = dir.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString& name : seeds) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        fuzzCsvReader(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
}

TEST(VCardFuzzSeeds, Replayed)
{
    const QDir dir(QStringLiteral(EXCHANGE_SEEDS "/vcard"));
    const QStringList seeds = dir.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString& name : seeds) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = f.readAll();
        fuzzVCardReader(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
    }
}
