#pragma once

// A phonebook of invented contacts for the benchmarks (the common one unless
// another table is named): Romanian names (some with diacritics), companies,
// departments, a desk phone and a private mobile each, in one transaction.
// The database is in a temporary folder unless a data folder is given; a
// data folder that holds the database already keeps it as it is, so that
// runs of several builds read one and the same phonebook.

#include "db/phonebook_database.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace vandrel::bench {

struct SamplePhonebook {
    QTemporaryDir dir;
    db::PhonebookDatabase db;

    explicit SamplePhonebook(int contacts, const QString& table = "CommonAgenda", const QString& dataFolder = {})
        : db(db::PhonebookParams::fromServerSetting("(local)", "", "", dataFolder.isEmpty() ? dir.path() : dataFolder))
    {
        db.createTables();
        QSqlDatabase c = db.connection();
        if (!dataFolder.isEmpty()) {
            QSqlQuery n(c);
            if (n.exec("SELECT count(*) FROM " + table) && n.next() && n.value(0).toInt() == contacts)
                return;
            n.exec("DELETE FROM " + table);
        }
        c.transaction();
        QSqlQuery q(c);
        q.prepare("INSERT INTO " + table + " (C0, C1, C2, C5, C13, C20, C21, CNP) VALUES (?, ?, ?, ?, ?, '0', '3', ?)");
        static const char* first[] = {"Ana", "Ștefan", "Ion", "Maria", "Radu", "Elena", "Mihai", "Ioana", "Andrei", "Țara"};
        static const char* last[] = {"Popescu", "Ionescu", "Dumitru", "Stan", "Gheorghe", "Matei", "Rusu", "Marin"};
        auto* rng = QRandomGenerator::global();
        for (int i = 0; i < contacts; ++i) {
            q.addBindValue(QString("%1 %2 %3").arg(QString::fromUtf8(last[rng->bounded(8)]),
                                                    QString::fromUtf8(first[rng->bounded(10)]))
                               .arg(i));
            q.addBindValue(QString("Firma %1").arg(rng->bounded(2000)));
            q.addBindValue(QString("Dept %1").arg(rng->bounded(20)));
            q.addBindValue(QString("021%1").arg(rng->bounded(10000000), 7, 10, QChar('0')));
            q.addBindValue(QString("07%1").arg(rng->bounded(100000000), 8, 10, QChar('0')));
            q.addBindValue(QString("%1").arg(i, 25, 10, QChar('0')));
            q.exec();
        }
        c.commit();
        QSqlQuery(c).exec("ANALYZE");
    }
};

// The common phonebook of each size, made on first use and kept for the
// program's life; under VANDREL_BENCH_DATA (a folder) kept between runs.
inline SamplePhonebook& samplePhonebook(int contacts)
{
    static std::map<int, std::unique_ptr<SamplePhonebook>> made;
    auto& f = made[contacts];
    if (!f) {
        QString folder = qEnvironmentVariable("VANDREL_BENCH_DATA");
        if (!folder.isEmpty()) {
            folder += QStringLiteral("/%1").arg(contacts);
            QDir().mkpath(folder);
        }
        f = std::make_unique<SamplePhonebook>(contacts, QStringLiteral("CommonAgenda"), folder);
    }
    return *f;
}

// The sizes a benchmark runs at: VANDREL_BENCH_CONTACTS (a comma list), or
// 10 000, 100 000 and 1 000 000.
inline std::vector<int> benchSizes()
{
    std::vector<int> out;
    const QString listed = qEnvironmentVariable("VANDREL_BENCH_CONTACTS", QStringLiteral("10000,100000,1000000"));
    for (const QString& n : listed.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (n.toInt() > 0)
            out.push_back(n.toInt());
    return out;
}

}  // namespace vandrel::bench
