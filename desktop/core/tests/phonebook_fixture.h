#pragma once

// A phonebook database with its tables on one engine per test parameter:
// an SQLite file in a temporary folder, or a database of its own on the
// test PostgreSQL server (skipped, visibly, without one).

#include "db/phonebook_database.h"
#include "test_support.h"

#include "contact_record.h"

#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace vandrel::desktop::test {

class PhonebookEngineTest : public ::testing::TestWithParam<db::DbEngine> {
protected:
    void SetUp() override
    {
        vandrel::test::ensureApp();
        db::PhonebookParams params =
            db::PhonebookParams::fromServerSetting("(local)", "", "", folder.dataFolder());
        if (GetParam() == db::DbEngine::PostgreSQL) {
            VANDREL_REQUIRE_POSTGRES(server);
            postgres = std::make_unique<vandrel::test::TempPostgresDatabase>(*server);
            ASSERT_TRUE(postgres->ok()) << postgres->error().toStdString();
            params = postgres->params();
        }
        database = std::make_unique<db::PhonebookDatabase>(params);
        QString error;
        ASSERT_TRUE(database->createTables(&error)) << error.toStdString();
    }

    QSqlDatabase connection() { return database->connection(); }

    // A contact of table: its columns by number, the owner key, a new key.
    void add(const QString& table, std::initializer_list<std::pair<int, QString>> columns,
             const QString& owner = QStringLiteral(""))
    {
        QStringList names{"C20", "CNP"};
        QVariantList values{owner, QStringLiteral("%1").arg(++serial_, kRecordKeySize, 10, QLatin1Char('0'))};
        for (const auto& [k, v] : columns) {
            names << contactColumn(k);
            values << v;
        }
        QSqlQuery q(connection());
        q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(", "), QStringList(names.size(), "?").join(", ")));
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"))
    {
        QSqlQuery q(connection());
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    vandrel::test::TempAppFolder folder;
    std::unique_ptr<vandrel::test::TempPostgresDatabase> postgres;
    std::unique_ptr<db::PhonebookDatabase> database;

private:
    int serial_ = 0;
};

inline std::string engineName(const ::testing::TestParamInfo<db::DbEngine>& info)
{
    return info.param == db::DbEngine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace vandrel::desktop::test
