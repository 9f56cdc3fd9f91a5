/*
 * Checks the tab-separated text format from a single line up to a filled table. The first two
 * tests give literal strings to the parser and the formatter. The third loads small files of its
 * own into a database, and the last loads the files beside the test program and checks their form
 * as well as their count.
 */
#include "text_exchange.h"

#include "settings_file.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vandrel;

TEST(TextExchange, ParsesIdLines)
{
    struct Case {
        const char* name;
        QString line;
        // nullopt stands for a refused line, an empty list for an ID line without texts; the two
        // must stay distinct.
        std::optional<QStringList> cells;
    } cases[] = {
        {"two languages", "ID0001\tunu\tone", QStringList{"unu", "one"}},
        {"a final tab has no empty cell", "ID0001\tunu\tone\t", QStringList{"unu", "one"}},
        {"empty cells between tabs stay", "ID0001\t\tone\t\tx", QStringList{"", "one", "", "x"}},
        {"only a tab", "ID0001\t", QStringList{}},
        {"ID anywhere in the first part", "xID9\ta", QStringList{"a"}},
        {"no tab", "ID0001 unu", std::nullopt},
        {"lower-case id", "id0001\tunu", std::nullopt},
        {"no ID before the tab", "unu\tID0001", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto row = parseTextExchangeLine(c.line);
        EXPECT_EQ(row ? std::optional<QStringList>(row->cells) : std::nullopt, c.cells) << c.name;
    }
    // The ID is everything before the tab, not just the part from "ID" on.
    EXPECT_EQ(parseTextExchangeLine("xID9\ta")->id, "xID9");
}

TEST(TextExchange, TextMustBeginWithAnIdLine)
{
    EXPECT_FALSE(parseTextExchange("Nume\tName\nID0001\ta\n"));
    EXPECT_FALSE(parseTextExchange(""));
    // The second line has no tab and the third only a lower-case "id", so two of the four lines
    // become rows.
    const auto rows = parseTextExchange("ID0001\ta\tb\r\nnote without tab\r\nid0002\tx\r\nID0003\tc\r\n");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[1].id, "ID0003");
    EXPECT_EQ(storedTexts({"a", "", "b"}), "a\r\n\r\nb\r\n");
    // An empty text in the middle shows as two tabs in a row, while a row without texts is its
    // bare ID.
    EXPECT_EQ(formatTextExchange({{"ID0001", "a\r\n\r\nb\r\n"}, {"ID0002", ""}}), "ID0001\ta\t\tb\nID0002\n");
    EXPECT_EQ(formatTextExchange({}), "\n") << "an empty table gives one empty line";
}

TEST(TextExchange, LoadsShippedFilesIntoAnEmptyTableOnly)
{
    test::TempAppFolder folder;
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    const QString texts = folder.path("texts");
    QDir().mkpath(texts);
    // The file closes when the lambda returns, so its content is on disk before the load reads it.
    auto write = [&](const QString& name, const QByteArray& content) {
        QFile f(texts + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    write("desktop.tsv", "ID0001\tDeschide\tOpen\nID0002\t\xc3\x8enchide\tClose\n");
    // web.tsv follows desktop.tsv by name yet holds the lowest ID, so the order check below tells
    // sorting by ID from file order. The escapes are the UTF-8 bytes of â and ă.
    write("web.tsv", "ID0000\tRom\xc3\xa2n\xc4\x83\tEnglish\n");
    write("notes.txt", "not read");

    // Starting at -1 shows that the load sets the count: two rows and one row make 3, and
    // notes.txt adds none.
    int loaded = -1;
    QString error;
    ASSERT_TRUE(loadInterfaceTexts(file, texts, &loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded, 3);
    QSqlQuery q(file.database());
    ASSERT_TRUE(q.exec("SELECT C0, C1 FROM Translate ORDER BY rowid"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "ID0000") << "the language names come first whatever the file order";
    EXPECT_EQ(q.value(1).toString(), QString::fromUtf8("Română\r\nEnglish\r\n"));

    // A filled table is no error: the call succeeds and reports 0 rows.
    ASSERT_TRUE(loadInterfaceTexts(file, texts, &loaded, &error));
    EXPECT_EQ(loaded, 0) << "never over a table that holds rows";

    // By name extra.tsv comes after desktop.tsv, which already holds ID0001, so the load fails on
    // it and names the ID.
    write("extra.tsv", "ID0001\trepeated\n");
    SettingsFile other(folder.dataFolder() + "/Other.dbe");
    ASSERT_TRUE(other.open());
    EXPECT_FALSE(loadInterfaceTexts(other, texts, &loaded, &error));
    EXPECT_TRUE(error.contains("ID0001")) << error.toStdString();
}

TEST(TextExchange, TheShippedFilesLoadTogetherWithTwoLanguagesEach)
{
    // applicationDirPath() needs an application object.
    test::ensureApp();
    const QString texts = QCoreApplication::applicationDirPath() + "/texts";
    test::TempAppFolder folder;
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    int loaded = 0;
    QString error;
    // One load of every file refuses an ID that stands in two of them.
    ASSERT_TRUE(loadInterfaceTexts(file, texts, &loaded, &error)) << error.toStdString();

    // Stricter than the parser, which takes "ID" anywhere before the tab.
    static const QRegularExpression idForm("^ID[0-9]{4}$");
    QSet<QString> ids;
    for (const QString& name : QDir(texts).entryList({"*.tsv"}, QDir::Files)) {
        QFile f(texts + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto rows = parseTextExchange(QString::fromUtf8(f.readAll()));
        ASSERT_TRUE(rows) << name.toStdString();
        for (const TextExchangeRow& r : *rows) {
            EXPECT_TRUE(idForm.match(r.id).hasMatch()) << r.id.toStdString();
            EXPECT_EQ(r.cells.size(), 2) << r.id.toStdString() << " in " << name.toStdString() << ": Romanian and English";
            ids.insert(r.id);
        }
    }
    // A set drops repeats, so equal counts mean that each loaded row has an ID of its own.
    EXPECT_EQ(loaded, ids.size());
    QSqlQuery q(file.database());
    ASSERT_TRUE(q.exec("SELECT C1 FROM Translate WHERE C0 = 'ID0000'") && q.next());
    EXPECT_EQ(q.value(0).toString(), QString::fromUtf8("Română\r\nEnglish\r\n")) << "the language names";
    // The web pages' texts: the logon, setup, desktop and phonebook pages among them.
    for (const char* id : {"ID0255", "ID0261", "ID0371", "ID0372", "ID0406", "ID0480"})
        EXPECT_TRUE(ids.contains(id)) << id;
}
