/*
 * Runs the maintenance object against real databases and checks what a second connection, standing
 * for the web server, sees afterwards. The fixture gives both the same parameters, so a
 * parameterised case runs once per engine and branches on sqlite() where the engines differ. Such
 * cases mostly call makePhonebook first and insertContacts after it, since the rows need the
 * tables, and read the names back with contacts(). The plain tests cover file names, SQLite's own
 * behaviour and the call of the PostgreSQL tools, for which a shell script takes the place of
 * pg_dump.
 */
#include "db/database_maintenance.h"
#include "db/pg_tools.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <optional>

using namespace vandrel;
using namespace vandrel::db;

namespace {

// Sorts without regard to case, so that lists from two engines that spell a table differently come
// out in the same order.
QStringList sorted(QStringList l)
{
    l.sort(Qt::CaseInsensitive);
    return l;
}

// Qt reports the owner's rights and those of the current user as separate flags, so mode 0600
// shows as all four. One more bit, such as reading by the group, makes the comparison fail.
bool ownerOnly(const QString& path)
{
    return QFileInfo(path).permissions() == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                             QFileDevice::WriteUser);
}

// Files a maintenance step leaves beside its own: hidden temporary files.
QStringList leftovers(const QString& folder)
{
    // The pattern keeps names that begin with a dot, so the database and its -wal and -shm files
    // do not count as leftovers.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression("^\\."));
}

}  // namespace

// The same cases on both engines: the maintenance object, and beside it the
// web server's connection to the same database.
class MaintenanceTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        if (GetParam() == DbEngine::PostgreSQL) {
            VANDREL_REQUIRE_POSTGRES(server);
            pg.emplace(*server);
            ASSERT_TRUE(pg->ok()) << pg->error().toStdString();
            params = pg->params();
        } else {
            // This server name must choose SQLite, which the next line makes sure of before the
            // file's path is used.
            params = PhonebookParams::fromServerSetting("(LOCAL)", "sa", "", folder.dataFolder());
            ASSERT_EQ(params.engine, DbEngine::SQLite);
        }
        backupFolder = folder.path("Backup");
        m = DatabaseMaintenance::create(params);
        web.emplace(params);
    }

    void TearDown() override
    {
        // These databases are named after the temporary one but are not that database, so they are
        // dropped by name. FORCE ends connections that are still open: the fixture's members are
        // destroyed only after TearDown.
        if (pg)
            for (const char* suffix : {"_New", "_restore", "_replaced"})
                pg->admin(
                    QStringLiteral("DROP DATABASE IF EXISTS \"%1%2\" WITH (FORCE)").arg(pg->params().database, suffix));
    }

    bool sqlite() const { return GetParam() == DbEngine::SQLite; }

    // The database with the program's tables.
    void makePhonebook()
    {
        QString error;
        // The database may be there already, so Exists is as good as Created and only Failed stops
        // the test.
        ASSERT_NE(m->createDatabase(&error), CreateResult::Failed) << error.toStdString();
        ASSERT_TRUE(m->createTables({}, {}, &error)) << error.toStdString();
    }

    void insertContacts(const QStringList& names)
    {
        QSqlDatabase db = web->connection();
        ASSERT_TRUE(db.transaction());
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare("INSERT INTO CommonAgenda (C0, C18, CNP) VALUES (?, ?, ?)"));
        for (const QString& n : names) {
            q.addBindValue(n);
            q.addBindValue(QString(150, QChar('x')));  // rows of a realistic size
            // The key is the name behind a K, as in KAna. Since contacts() sorts by it, names come
            // back in their own order and not in that of insertion.
            q.addBindValue(QStringLiteral("K%1").arg(n));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        ASSERT_TRUE(db.commit());
    }

    // What the web server sees.
    QStringList contacts()
    {
        QSqlQuery q(web->connection());
        // A failed query comes back as a list entry, so the comparison in the test fails and shows
        // the database's message.
        if (!q.exec("SELECT C0 FROM CommonAgenda ORDER BY CNP"))
            return {"error: " + q.lastError().text()};
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // A table's name as the database's own list spells it.
    QString listed(const QString& table)
    {
        // An engine may fold the case of a name, so CommonAgenda can be listed as commonagenda.
        // The result is empty when the table is not there.
        for (const QString& t : m->tables())
            if (t.compare(table, Qt::CaseInsensitive) == 0)
                return t;
        return QString();
    }

    QString backupFile(const QString& name = QStringLiteral("Backup_20240101_120000.bak"))
    {
        return DatabaseMaintenance::backupPath(backupFolder, name);
    }

    // Members are destroyed from the last to the first, so web and m go before the database and
    // the folder they work on. Keep that order when adding one.
    test::TempAppFolder folder;
    std::optional<test::TempPostgresDatabase> pg;
    PhonebookParams params;
    QString backupFolder;
    std::unique_ptr<DatabaseMaintenance> m;
    std::optional<PhonebookDatabase> web;
};

INSTANTIATE_TEST_SUITE_P(Engines, MaintenanceTest, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         [](const auto& info) {
                             // Names each run after its engine, which lets a filter pick one, as
                             // in Engines/MaintenanceTest.BackupAndRestoreRoundTrip/SQLite.
                             return std::string(info.param == DbEngine::SQLite ? "SQLite" : "PostgreSQL");
                         });

TEST_P(MaintenanceTest, CreatesOnceThenTablesAndScriptsAndBrowses)
{
    if (!sqlite()) {
        // A name of mixed case, kept as it is: the programs connect by it.
        params.database += "_New";
        // SetUp built both objects from the old name, so they are made anew to follow the changed
        // parameters.
        m = DatabaseMaintenance::create(params);
        web.emplace(params);
    }
    QString error;
    // Connecting must fail without making the database: the next call still has to report Created,
    // not Exists.
    EXPECT_FALSE(m->connect(&error)) << "there is nothing to connect to yet";
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(m->createDatabase(&error), CreateResult::Created) << error.toStdString();
    EXPECT_EQ(m->createDatabase(&error), CreateResult::Exists);
    ASSERT_TRUE(m->connect(&error)) << error.toStdString();
    EXPECT_TRUE(m->tables().isEmpty());
    if (sqlite()) {
        EXPECT_TRUE(ownerOnly(params.sqliteFile));
    }

    QList<int> failed;
    // The first script shows that one text may hold several statements. The second fails at its
    // INSERT, after its CREATE has run, so Broken must be taken back. The third shows that the run
    // goes on.
    const QStringList scripts = {
        "CREATE TABLE Extra (A INTEGER); INSERT INTO Extra VALUES (1); INSERT INTO Extra VALUES (2)",
        "CREATE TABLE Broken (A INTEGER); INSERT INTO Missing VALUES (1)",
        "CREATE TABLE Later (B TEXT)",
    };
    // The result stays true although a script fails; such a failure arrives through the callback,
    // with the script's index and the error text.
    ASSERT_TRUE(m->createTables(scripts, [&](int i, const QString& e) {
        failed << i;
        EXPECT_TRUE(e.contains("missing", Qt::CaseInsensitive)) << e.toStdString();
    }, &error)) << error.toStdString();
    EXPECT_EQ(failed, QList<int>{1}) << "a failing script is reported and the next one still runs";
    // Six names are expected: the four tables of the program, Extra and Later. They are lowered
    // because the engines may spell them differently.
    const QStringList tables = m->tables(&error);
    EXPECT_EQ(sorted(tables).join(',').toLower(), "commonagenda,extra,internalagenda,later,personalagenda,users")
        << "a failing script leaves nothing behind: " << tables.join(',').toStdString();

    // Browsing and editing a table through the object's connection, by the
    // name the list gives; the web server sees the change.
    insertContacts({"Ana", "Bogdan"});
    // The table model quotes the name, and PostgreSQL matches a quoted name by its exact case, so
    // the spelling from the list is needed.
    const QString commonAgenda = listed("CommonAgenda");
    {
        QSqlTableModel model(nullptr, m->connection());
        model.setTable(commonAgenda);
        model.setEditStrategy(QSqlTableModel::OnManualSubmit);
        ASSERT_TRUE(model.select()) << model.lastError().text().toStdString();
        EXPECT_EQ(model.rowCount(), 2);
        QSqlRecord row = model.record();
        row.setValue("C0", "Cornel");
        row.setValue("CNP", "KCornel");
        for (int i = 0; i < row.count(); ++i)
            if (row.isNull(i))
                row.setValue(i, QStringLiteral(""));
        // Row -1 appends. With manual submission the new row stays in the model until submitAll
        // writes it.
        ASSERT_TRUE(model.insertRecord(-1, row));
        ASSERT_TRUE(model.submitAll()) << model.lastError().text().toStdString();
    }
    EXPECT_EQ(contacts(), QStringList({"Ana", "Bogdan", "Cornel"}));
}

TEST(MaintenanceSqlite, AJournalLeftWithoutItsDatabaseCountsAsOne)
{
    test::TempAppFolder folder;
    const auto params = PhonebookParams::fromServerSetting("", "", "", folder.dataFolder());
    QFile wal(params.sqliteFile + "-wal");
    ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
    wal.close();
    // The presence of the -wal file is enough, even though it is empty: the answer is Exists, and
    // no database file may appear beside the journal.
    EXPECT_EQ(DatabaseMaintenance::create(params)->createDatabase(), CreateResult::Exists);
    EXPECT_FALSE(QFileInfo::exists(params.sqliteFile));
}

TEST(Maintenance, BackupNamesAndPlaces)
{
    // Each part is padded to a fixed width, so 5 March at 09:30:07 gives 0305_093007 and names
    // sort by time.
    EXPECT_EQ(DatabaseMaintenance::backupFileName(QDateTime(QDate(2014, 3, 5), QTime(9, 30, 7))),
              "Backup_20140305_093007.bak");
    EXPECT_EQ(DatabaseMaintenance::backupFileName(QDateTime(QDate(2024, 12, 31), QTime(23, 5, 9))),
              "Backup_20241231_230509.bak");
    // Only the last part of the chosen path counts, and it is put into the backup folder. The
    // ending .bak is added unless the name already has it, in either case or before a further
    // ending: Monday.bak.old stays, Monday.txt becomes Monday.txt.bak.
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {
        {"Monday", "/b/Monday.bak"},
        {"/somewhere/else/Monday.BAK", "/b/Monday.BAK"},
        {"Monday.bak.old", "/b/Monday.bak.old"},
        {"Monday.txt", "/b/Monday.txt.bak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseMaintenance::backupPath("/b", c.chosen), c.path) << c.chosen;
}

// Takes a backup, changes the data, restores, and expects the old rows back. Bogdan is deleted and
// Dan added after the backup, so a restore that only added or only removed rows would show in the
// final list.
TEST_P(MaintenanceTest, BackupAndRestoreRoundTrip)
{
    makePhonebook();
    insertContacts({"Ana", "Bogdan", "Cornel"});
    QString error;
    const QString file = backupFile();
    ASSERT_TRUE(m->backup(file, &error)) << error.toStdString();
    EXPECT_TRUE(ownerOnly(file));
    EXPECT_TRUE(ownerOnly(backupFolder) || QFileInfo(backupFolder).permissions() & QFileDevice::ExeOwner);
    // A second backup under the same name replaces the first once it is whole.
    ASSERT_TRUE(m->backup(file, &error)) << error.toStdString();
    // Hidden files are listed too, so a temporary file left by either backup would make a second
    // entry.
    EXPECT_EQ(QDir(backupFolder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});

    {
        QSqlQuery q(web->connection());
        ASSERT_TRUE(q.exec("DELETE FROM CommonAgenda WHERE C0 = 'Bogdan'"));
    }
    insertContacts({"Dan"});
    // Opens the object's own connection before the restore, because the checks below want it
    // connected and working afterwards.
    ASSERT_TRUE(m->connect(&error)) << error.toStdString();

    // SQLite replaces the data under the web server's open connection;
    // a PostgreSQL database in use cannot be swapped and stays as it is.
    if (sqlite()) {
        ASSERT_TRUE(m->restore(file, &error)) << error.toStdString();
    } else {
        // The web connection is still open here, so the restore must refuse and leave the later
        // changes, Bogdan gone and Dan added, as they are. Once that connection is closed, the
        // same call has to succeed.
        EXPECT_FALSE(m->restore(file, &error));
        EXPECT_TRUE(error.contains("in use")) << error.toStdString();
        EXPECT_EQ(contacts(), QStringList({"Ana", "Cornel", "Dan"}));
        web->closeAll();
        ASSERT_TRUE(m->restore(file, &error)) << error.toStdString();
    }
    EXPECT_EQ(contacts(), QStringList({"Ana", "Bogdan", "Cornel"}));
    EXPECT_TRUE(m->isConnected());
    EXPECT_EQ(sorted(m->tables()).size(), 4) << "the object's own connection works on the restored data";
    EXPECT_TRUE(leftovers(folder.dataFolder()).isEmpty()) << leftovers(folder.dataFolder()).join(',').toStdString();
    if (sqlite()) {
        EXPECT_FALSE(QFileInfo::exists(file + "-wal")) << "the backup stands alone";
    } else {
        PhonebookParams other = params;
        other.database += "_restore";
        // Connecting is the test: had the restore left its working database behind, this
        // connection would open.
        EXPECT_FALSE(PhonebookDatabase(other).connection().isOpen()) << "the restore's own database is gone";
    }
}

TEST_P(MaintenanceTest, RestoreRefusesBadFilesAndKeepsTheLiveData)
{
    makePhonebook();
    QStringList names;
    // The zero padding, as in "Contact 007", makes the order by key the same as the order of the
    // list, so contacts() can be compared with names directly.
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Contact %1").arg(i, 3, 10, QChar('0'));
    insertContacts(names);
    QString error;
    const QString good = backupFile("good.bak");
    ASSERT_TRUE(m->backup(good, &error)) << error.toStdString();
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();
    // Above 8192 bytes, the 4096 bytes overwritten from the middle stay inside the file. With
    // 10000 bytes they would cover offsets 5000 to 9095.
    ASSERT_GT(bytes.size(), 8192);

    // A database of the same engine without the phonebook's tables.
    QString foreign = backupFile("foreign.bak");
    {
        std::optional<test::TempPostgresDatabase> otherPg;
        PhonebookParams other = params;
        if (sqlite()) {
            other.sqliteFile = folder.path("other.db");
        } else {
            otherPg.emplace(test::PostgresServer{params.host, params.port, params.user});
            other = otherPg->params();
        }
        // Declared after otherPg, so this connection is closed before the temporary database goes.
        PhonebookDatabase otherDb(other);
        ASSERT_TRUE(QSqlQuery(otherDb.connection()).exec("CREATE TABLE Other (A INTEGER)"));
        ASSERT_TRUE(DatabaseMaintenance::create(other)->backup(foreign, &error)) << error.toStdString();
    }

    // The content is flushed and the file closed when f goes out of scope, so it is complete by
    // the time a case uses the returned name.
    auto write = [&](const QString& name, const QByteArray& content) {
        QFile f(backupFile(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return f.fileName();
    };
    QByteArray corrupt = bytes;
    // Replaces as many bytes as it removes, so the file keeps its length and only its content can
    // give it away.
    corrupt.replace(bytes.size() / 2, 4096, QByteArray(4096, '\x55'));
    // The files fail in different ways: not a database at all, cut in half, damaged inside, empty,
    // sound but without the phonebook's tables, and not there.
    const struct {
        const char* what;
        QString file;
    } cases[] = {
        {"garbage", write("garbage.bak", QByteArray("This is not a backup.\n").repeated(500))},
        {"truncated", write("truncated.bak", bytes.left(bytes.size() / 2))},
        {"corrupt", write("corrupt.bak", corrupt)},
        {"empty", write("empty.bak", QByteArray())},
        {"foreign", foreign},
        {"missing", backupFile("missing.bak")},
    };
    web->closeAll();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared so that each case must set its own message and cannot pass with the one before.
        error.clear();
        EXPECT_FALSE(m->restore(c.file, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(contacts(), names);
        // contacts() has opened the web connection again. On PostgreSQL it would make the next
        // restore fail as "in use", whatever the file holds.
        web->closeAll();
    }
    EXPECT_TRUE(leftovers(folder.dataFolder()).isEmpty()) << leftovers(folder.dataFolder()).join(',').toStdString();
    ASSERT_TRUE(m->restore(good, &error)) << "the failures left nothing in the way: " << error.toStdString();
}

TEST_P(MaintenanceTest, CheckTakesOnlyTablesOfTheDatabase)
{
    makePhonebook();
    insertContacts({"Ana", "Bogdan"});
    if (!sqlite()) {
        // PostgreSQL installs an extension per database, so the fixture's temporary one needs
        // amcheck, which verifies indexes, before the check runs.
        ASSERT_TRUE(QSqlQuery(web->connection()).exec("CREATE EXTENSION IF NOT EXISTS amcheck"));
    }
    QString error;
    CheckReport report;
    ASSERT_TRUE(m->check(QString(), &report, &error)) << error.toStdString();
    EXPECT_TRUE(report.found.isEmpty()) << report.found.join('\n').toStdString();
    EXPECT_TRUE(report.sound());
    for (const QString& table : m->tables()) {
        ASSERT_TRUE(m->check(table, &report, &error)) << table.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(report.found.isEmpty()) << report.found.join('\n').toStdString();
    }
    // The second name would close a quoted identifier and start a statement of its own. Both must
    // be refused as no table of the database, and the count of four below shows that Users is
    // still there.
    for (const QString& hostile : {QStringLiteral("NoSuchTable"), QStringLiteral("Users\"; DROP TABLE Users; --")}) {
        error.clear();
        EXPECT_FALSE(m->check(hostile, &report, &error));
        EXPECT_FALSE(m->reindex(hostile, 80, &error));
        EXPECT_TRUE(error.contains("no table")) << error.toStdString();
    }
    EXPECT_EQ(m->tables().size(), 4);
    EXPECT_EQ(contacts(), QStringList({"Ana", "Bogdan"}));
}

// Indexes written under another order of the collation (as after a change
// of the collation's rules) are found by the check and rebuilt.
TEST(MaintenanceSqlite, CheckRebuildsIndexesBuiltInAnotherOrder)
{
    test::TempAppFolder folder;
    const auto params = PhonebookParams::fromServerSetting("(local)", "", "", folder.dataFolder());
    auto m = DatabaseMaintenance::create(params);
    ASSERT_EQ(m->createDatabase(), CreateResult::Created);
    ASSERT_TRUE(m->createTables({}, {}));
    // Releases the object's connection, so that the rows below are written by the bare one alone.
    m->disconnect();

    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(params.sqliteFile).constData(), &h), SQLITE_OK);
    // The table's indexes use this collation and a bare SQLite connection does not know it, so the
    // inserts need one registered first. Negating the comparison files the names backwards, Florin
    // before Ana, which is the wrong order for the program's own collation.
    sqlite3_create_collation(
        h, "UNICODE_CI", SQLITE_UTF8, nullptr, [](void*, int la, const void* a, int lb, const void* b) {
            return -QByteArray(static_cast<const char*>(a), la).compare(QByteArray(static_cast<const char*>(b), lb));
        });
    const char* names[] = {"Ana", "Bogdan", "Cornel", "Dan", "Elena", "Florin"};
    for (const char* n : names) {
        const QByteArray sql = QByteArray("INSERT INTO CommonAgenda (C0, CNP) VALUES ('") + n + "', 'K" + n + "')";
        ASSERT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(h);

    // The first check must find the disorder and leave nothing remaining. The second must find
    // nothing, which shows that the repair lasted.
    CheckReport report;
    QString error;
    ASSERT_TRUE(m->check("CommonAgenda", &report, &error)) << error.toStdString();
    EXPECT_FALSE(report.found.isEmpty());
    EXPECT_TRUE(report.remaining.isEmpty()) << report.remaining.join('\n').toStdString();
    ASSERT_TRUE(m->check(QString(), &report, &error));
    EXPECT_TRUE(report.found.isEmpty());
}

TEST_P(MaintenanceTest, CompactGivesTheSpaceOfDeletedRowsBack)
{
    makePhonebook();
    QStringList names;
    // With 150 characters of filler each, 3000 rows hold 450000 characters, enough for the change
    // in size to stand out.
    for (int i = 0; i < 3000; ++i)
        names << QStringLiteral("Contact %1").arg(i);
    insertContacts(names);
    // The -wal file is counted because SQLite may hold pages there that are not yet in the main
    // file. For PostgreSQL only the table itself is measured, without its indexes.
    auto size = [&]() -> qint64 {
        if (sqlite())
            return QFileInfo(params.sqliteFile).size() + QFileInfo(params.sqliteFile + "-wal").size();
        QSqlQuery q(web->connection());
        return q.exec("SELECT pg_relation_size('commonagenda')") && q.next() ? q.value(0).toLongLong() : -1;
    };
    ASSERT_TRUE(QSqlQuery(web->connection()).exec("DELETE FROM CommonAgenda"));
    // Measured after the DELETE, which frees rows without shrinking the table, so the drop below
    // is the work of compact.
    const qint64 before = size();
    QString error;
    ASSERT_TRUE(m->compact(&error)) << error.toStdString();
    EXPECT_LT(size(), before / 4) << before;
}

TEST(MaintenanceSqlite, CompactLeavesTheSubstringIndexInStepWithItsTable)
{
    test::TempAppFolder folder;
    const PhonebookParams params = PhonebookParams::fromServerSetting("(local)", "", "", folder.dataFolder());
    auto m = DatabaseMaintenance::create(params);
    QString error;
    ASSERT_NE(m->createDatabase(&error), CreateResult::Failed) << error.toStdString();
    ASSERT_TRUE(m->createTables({}, {}, &error)) << error.toStdString();
    EXPECT_EQ(sorted(m->tables()), sorted({"CommonAgenda", "InternalAgenda", "PersonalAgenda", "Users"}))
        << "the index's own tables are not listed";

    PhonebookDatabase web(params);
    QSqlQuery q(web.connection());
    // The recursive query counts from 1 to 3000 and makes the rows "Contact 1" to "Contact 3000"
    // in one statement.
    ASSERT_TRUE(q.exec("INSERT INTO CommonAgenda (C0, CNP) WITH RECURSIVE g(n) AS (SELECT 1 UNION ALL "
                       "SELECT n + 1 FROM g WHERE n < 3000) SELECT 'Contact ' || n, 'K' || n FROM g"));
    // Holes at the front, so that a renumbering moves every later row.
    ASSERT_TRUE(q.exec("DELETE FROM CommonAgenda WHERE rowid <= 1500 OR rowid % 7 = 0"));
    // 1286 rows are left, the first at rowid 1501. VACUUM may renumber the rows of a table without
    // an INTEGER PRIMARY KEY, and a search index that kept the old numbers would then point at
    // other rows or at none.
    ASSERT_TRUE(m->compact(&error)) << error.toStdString();

    // Runs the same LIKE with and without the index's choice of rows. Both should give the 86
    // names from "Contact 2900" to "Contact 2999" whose number is no multiple of 7; a stale index
    // would lose some of them.
    auto found = [&](bool indexed) {
        QSqlQuery f(web.connection());
        f.prepare(QStringLiteral("SELECT group_concat(C0, '|') FROM (SELECT C0 FROM CommonAgenda WHERE %1 "
                                 "C0 LIKE '%act 29%' ORDER BY CNP)")
                      .arg(indexed ? "rowid IN (SELECT rowid FROM CommonAgenda_Search WHERE CommonAgenda_Search "
                                     "MATCH '\"act 29\"') AND"
                                   : ""));
        return f.exec() && f.next() ? f.value(0).toString() : f.lastError().text();
    };
    EXPECT_FALSE(found(false).isEmpty());
    EXPECT_EQ(found(true), found(false));
    // This INSERT stores no row: FTS5 takes it as a command. With rank 1 it also compares the
    // index with the content of its table, and it fails when they differ.
    EXPECT_TRUE(q.exec("INSERT INTO CommonAgenda_Search(CommonAgenda_Search, rank) VALUES ('integrity-check', 1)"))
        << q.lastError().text().toStdString();
}

TEST_P(MaintenanceTest, ReindexClampsTheFillFactor)
{
    makePhonebook();
    insertContacts({"Ana", "Bogdan"});
    const QString table = listed("CommonAgenda");
    const struct {
        // The accepted range is 60 to 100: 150 comes down to 100, 20 goes up to 60, and 75 stays.
        int asked, used;
    } cases[] = {{150, 100}, {20, 60}, {75, 75}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(DatabaseMaintenance::clampFillFactor(c.asked), c.used);
        QString error;
        ASSERT_TRUE(m->reindex(table, c.asked, &error)) << error.toStdString();
        // SQLite indexes have no fill factor, so there the rebuild only has to succeed.
        if (sqlite())
            continue;
        QSqlQuery q(m->connection());
        // The trigram (GIN) indexes have no fill factor.
        ASSERT_TRUE(q.exec("SELECT array_to_string(c.reloptions, ',') FROM pg_index i "
                           "JOIN pg_class c ON c.oid = i.indexrelid JOIN pg_am a ON a.oid = c.relam "
                           "WHERE i.indrelid = 'commonagenda'::regclass AND a.amname = 'btree'"));
        // Counted because the loop would pass unnoticed if the query gave no rows. The table has
        // three B-tree indexes.
        int indexes = 0;
        while (q.next()) {
            ++indexes;
            EXPECT_EQ(q.value(0).toString(), QStringLiteral("fillfactor=%1").arg(c.used));
        }
        EXPECT_EQ(indexes, 3);
    }
    EXPECT_EQ(contacts(), QStringList({"Ana", "Bogdan"}));
}

TEST_P(MaintenanceTest, FileOperationsWaitForTheFileToBeFree)
{
    makePhonebook();
    insertContacts({"Ana"});
    QString error;
    if (!sqlite()) {
        // A server's database is no file of this computer.
        EXPECT_FALSE(m->hasFile());
        EXPECT_FALSE(m->detach(&error));
        EXPECT_FALSE(m->attach("TrovelDB_Vandrel_old", &error));
        EXPECT_FALSE(m->deleteDatabase(&error));
        EXPECT_EQ(contacts(), QStringList{"Ana"});
        return;
    }
    ASSERT_TRUE(m->hasFile());
    ASSERT_EQ(contacts(), QStringList{"Ana"});  // the web server has the file open
    // contacts() has just used the web connection, which is still open, so both detaching and
    // deleting must refuse and leave the data alone.
    EXPECT_FALSE(m->detach(&error));
    EXPECT_TRUE(error.contains("in use")) << error.toStdString();
    error.clear();
    EXPECT_FALSE(m->deleteDatabase(&error));
    EXPECT_TRUE(error.contains("in use")) << error.toStdString();
    EXPECT_EQ(contacts(), QStringList{"Ana"});

    web->closeAll();
    ASSERT_TRUE(m->detach(&error)) << error.toStdString();
    // With both side files gone the data is whole in the main file, so copying that one file below
    // is enough.
    EXPECT_FALSE(QFileInfo::exists(params.sqliteFile + "-wal"));
    EXPECT_FALSE(QFileInfo::exists(params.sqliteFile + "-shm"));

    // The detached file, copied under another name, is attached from the
    // data folder whatever folder it was chosen in.
    ASSERT_TRUE(QFile::copy(params.sqliteFile, folder.dataFolder() + "/TrovelDB_Vandrel_old.db"));
    const QString name = DatabaseMaintenance::attachName("/elsewhere/TrovelDB_Vandrel_old.db");
    ASSERT_EQ(name, "TrovelDB_Vandrel_old");
    ASSERT_TRUE(m->attach(name, &error)) << error.toStdString();
    EXPECT_EQ(m->databaseName(), "TrovelDB_Vandrel_old");
    EXPECT_EQ(m->tables().size(), 4);

    // A file of another kind is not attached; the one attached stays.
    {
        PhonebookParams other = params;
        other.sqliteFile = folder.dataFolder() + "/TrovelDB_Vandrel_other.db";
        ASSERT_TRUE(QSqlQuery(PhonebookDatabase(other).connection()).exec("CREATE TABLE Other (A INTEGER)"));
    }
    // The first file exists but lacks the phonebook's tables, the second does not exist. After
    // either failure the object must still be on the database attached before.
    EXPECT_FALSE(m->attach("TrovelDB_Vandrel_other", &error));
    EXPECT_FALSE(m->attach("TrovelDB_Vandrel_missing", &error));
    EXPECT_EQ(m->databaseName(), "TrovelDB_Vandrel_old");

    // The earlier object now works on the attached copy. params still names the first file, which
    // detaching left in place, so a new object returns to it.
    m = DatabaseMaintenance::create(params);
    ASSERT_TRUE(m->backup(backupFile(), &error)) << error.toStdString();
    ASSERT_TRUE(m->deleteDatabase(&error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(params.sqliteFile));
    EXPECT_FALSE(m->connect(&error)) << "deleting does not leave an empty file behind";

    // A restore brings a deleted database back, owner-only.
    ASSERT_TRUE(m->restore(backupFile(), &error)) << error.toStdString();
    EXPECT_TRUE(ownerOnly(params.sqliteFile));
    // The web connections were closed before the file was deleted, so this reads the restored file
    // through a fresh one.
    EXPECT_EQ(contacts(), QStringList{"Ana"});
}

// A backup written with other pages (by an older engine) goes into the live
// WAL database, which cannot change its page size, all the same.
TEST(MaintenanceSqlite, RestoreTakesTheLivePageSize)
{
    test::TempAppFolder folder;
    const auto params = PhonebookParams::fromServerSetting("(local)", "", "", folder.dataFolder());
    const QString old = folder.path("old.bak");
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(old).constData(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA page_size = 1024; VACUUM", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(h);
    {
        PhonebookParams p = params;
        p.sqliteFile = old;
        PhonebookDatabase oldDb(p);
        ASSERT_TRUE(oldDb.createTables());
        ASSERT_TRUE(QSqlQuery(oldDb.connection()).exec("INSERT INTO Users (C0, CNP) VALUES ('ana', 'K1')"));
        // Leaving WAL mode moves the journal's content into the main file, so old.bak holds the
        // table and its row by itself.
        ASSERT_TRUE(QSqlQuery(oldDb.connection()).exec("PRAGMA journal_mode=DELETE"));
    }

    // Stays open across the restore, and the row is read through it at the end, so the new data
    // must reach a connection that was there before.
    PhonebookDatabase web(params);
    ASSERT_TRUE(web.createTables());
    QString error;
    ASSERT_TRUE(DatabaseMaintenance::create(params)->restore(old, &error)) << error.toStdString();
    QSqlQuery q(web.connection());
    ASSERT_TRUE(q.exec("SELECT C0 FROM Users") && q.next());
    EXPECT_EQ(q.value(0).toString(), "ana");
}

TEST(Maintenance, AttachNamesFollowTheFileName)
{
    // The folder is dropped, the case is kept, and the name ends before ".db", so a further ending
    // such as .bak goes too. An empty result means refused: for another name, for an ending
    // without .db, or, in the last case, because only the last part of the path counts.
    const struct {
        const char* chosen;
        const char* name;
    } cases[] = {
        {"/any/folder/TrovelDB_Vandrel_old.db", "TrovelDB_Vandrel_old"},
        {"TROVELDB_VANDREL.DB", "TROVELDB_VANDREL"},
        {"troveldb_vandrel.db.bak", "troveldb_vandrel"},
        {"Other.db", ""},
        {"TrovelDB_Vandrel.txt", ""},
        {"/x/TrovelDB_Vandrel.db/file", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseMaintenance::attachName(c.chosen), c.name) << c.chosen;
}

// The tools get the password only through an owner-only file, and every
// value as an argument of its own.
TEST(MaintenancePgTools, PasswordOnlyThroughAnOwnerOnlyFile)
{
    QTemporaryDir bin;
    const QString record = bin.filePath("record");
    QFile script(bin.filePath("pg_dump"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Stands in for pg_dump and records what it was given: the arguments one per line, then the
    // mode, content and path of the password file, and PGPASSWORD in brackets so that an empty
    // value shows. It fails with a message when FAIL is set.
    script.write("#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.toUtf8() + ".args\"\n"
                 "stat -c %a \"$PGPASSFILE\" > \"" + record.toUtf8() + ".mode\"\n"
                 "cat \"$PGPASSFILE\" > \"" + record.toUtf8() + ".pass\"\n"
                 "echo \"$PGPASSFILE\" > \"" + record.toUtf8() + ".path\"\n"
                 "echo \"[$PGPASSWORD]\" > \"" + record.toUtf8() + ".env\"\n"
                 "[ -z \"$FAIL\" ] || { echo 'pg_dump: error: connection refused' >&2; exit 1; }\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    // The script's folder goes in front, so it is found before an installed pg_dump. The old path
    // stays behind it because the script itself needs stat and cat.
    qputenv("PATH", QFile::encodeName(bin.path()) + ":" + path);
    // libpq prefers this variable to the password file, so a value inherited from the environment
    // must not reach the tool; the script is expected to see it empty.
    qputenv("PGPASSWORD", "from-the-environment");
    auto read = [&](const char* suffix) {
        QFile f(record + suffix);
        // Tells a record that was not written from one that is empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    };

    PhonebookParams p;
    p.engine = DbEngine::PostgreSQL;
    p.host = "db.example";
    p.port = 5433;
    // The colon separates the fields of a password file and the backslash escapes, so a login and
    // a password holding them show whether both are escaped.
    p.user = "ad:min";
    p.password = "p:a\\ss word";
    QString error;
    // The quote in the database name would end the value and turn the rest into a host setting.
    // Escaped, it stays part of the name, and the space in the file argument must not split it in
    // two.
    ASSERT_TRUE(PgTools::run("pg_dump", p, "Trovel' host=evil", {"--format=custom", "--file=/tmp/x y.bak"}, &error))
        << error.toStdString();
    EXPECT_EQ(read(".args"),
              "--host=db.example\n--port=5433\n--username=ad:min\n"
              "--dbname=dbname='Trovel\\' host=evil'\n--no-password\n--format=custom\n--file=/tmp/x y.bak\n");
    EXPECT_EQ(read(".mode"), "600\n");
    // The password p:a\ss word becomes p\:a\\ss word, with the space left as it is, and the login
    // ad:min becomes ad\:min. The stars match any host, port and database.
    EXPECT_EQ(read(".pass"), "*:*:*:ad\\:min:p\\:a\\\\ss word\n");
    EXPECT_EQ(read(".env"), "[]\n");
    EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(read(".path").trimmed()))) << "the password file is gone";
    // Without a login the tools log in as the user they run as.
    EXPECT_EQ(PgTools::passwordLine("", "pw"), "*:*:*:*:pw\n");

    // The script inherits this variable, writes its message to stderr and exits with 1. The
    // message must come back as the error text, without its line end.
    qputenv("FAIL", "1");
    EXPECT_FALSE(PgTools::run("pg_dump", p, "TrovelDB_Vandrel", {}, &error));
    EXPECT_EQ(error, "pg_dump: error: connection refused");
    p.password = "two\nlines";
    EXPECT_FALSE(PgTools::run("pg_dump", p, "TrovelDB_Vandrel", {}, &error));
    // The environment belongs to the whole process, so it is put back for the tests that run
    // later.
    qunsetenv("FAIL");
    qunsetenv("PGPASSWORD");
    qputenv("PATH", path);
}
