/*
 * Drives a table-backed data set, and the item model laid over it, against a small SQL table in a
 * settings file created anew for each test. Most checks compare two views: column() shows what the
 * data set holds in memory, stored() asks the table itself. A sort, filter or block size takes
 * effect at the next open or refresh, so tests set it first. An edit or append stays pending, and
 * the current row fixed, until post writes it or cancel drops it. The later tests read the table
 * in blocks and check that each row appears once, whatever was added, moved or deleted meanwhile.
 */
#include "data_set.h"
#include "data_set_model.h"

#include "settings_file.h"
#include "test_support.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::desktop;

namespace {

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        // A fatal assertion in SetUp keeps the test body from running, so no test works on a
        // half-built table.
        ASSERT_TRUE(file.open());
        QSqlQuery q(file.database());
        // C0 alone refuses NULL, which the tests of a failing post rely on; C1 may be NULL, which
        // decides how a sort on it is read. There is no primary key, hence rowid as the key below.
        ASSERT_TRUE(q.exec("CREATE TABLE Lines (C0 TEXT NOT NULL, C1 TEXT, CNP TEXT)"));
        // Stored as B, A, C so that table order differs from both sort directions.
        for (const char* row : {"'B', '202', 'k2'", "'A', '201', 'k1'", "'C', '203', 'k3'"})
            ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Lines VALUES (%1)").arg(QLatin1String(row))));
        ds.setConnection([this] { return file.database(); });
        ASSERT_TRUE(ds.setTable("Lines", {"C0", "C1", "CNP"}, "rowid"));
    }

    // Goes through the data set, so it includes pending changes, and a place whose row has not
    // been read gives an empty string.
    QStringList column(const QString& name)
    {
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.value(r, ds.fieldIndex(name)).toString();
        return out;
    }

    // Bypasses the data set. Joining text with NULL gives NULL in SQL, so without ifnull a row
    // lacking C1 would lose its name too; with it, D without C1 reads "D=".
    QStringList stored()
    {
        QStringList out;
        QSqlQuery q(file.database());
        q.exec("SELECT C0 || '=' || ifnull(C1, '') FROM Lines ORDER BY rowid");
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    // Members are destroyed in reverse order: the data set goes first, then the file it reads,
    // then the folder holding that file. Keep this order.
    test::TempAppFolder folder;
    SettingsFile file{folder.dataFolder() + "/MainDatabase.dbe"};
    DataSet ds;
};

}  // namespace

TEST_F(DataSetTest, OpensSortsAndRefreshesOnTheSameRow)
{
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(column("C0"), (QStringList{"B", "A", "C"})) << "table order";
    EXPECT_EQ(ds.currentRow(), 0);

    // The sort alone does not reorder the rows held; refresh does. B was current at row 0 and is
    // found again at row 1, because the position follows the row and not its number.
    ASSERT_TRUE(ds.setSort("C0", Qt::DescendingOrder));
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(column("C0"), (QStringList{"C", "B", "A"}));
    EXPECT_EQ(ds.fieldValue("C0"), "B") << "refresh stays on the current row";

    EXPECT_FALSE(ds.setSort("C0; DROP TABLE Lines", Qt::AscendingOrder));
    EXPECT_FALSE(ds.setSort("rowid", Qt::AscendingOrder)) << "only the data set's own fields";
    EXPECT_FALSE(ds.setTable("Lines; --", {"C0"}, "rowid"));
    EXPECT_EQ(ds.table(), "Lines");

    // The value is bound to the placeholder and compared as text, leaving 202 and 203. They come
    // as C, B: the refused sorts above did not replace the descending one.
    ds.setFilter("C1 > ?", {"201"});
    ASSERT_TRUE(ds.refresh());
    EXPECT_EQ(column("C0"), (QStringList{"C", "B"}));
    EXPECT_TRUE(ds.locate("C0", "C"));
    EXPECT_EQ(ds.currentRow(), 0);
    EXPECT_FALSE(ds.locate("C0", "A"));
}

TEST_F(DataSetTest, EditAppendAndRemoveWriteTheTable)
{
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.setCurrentRow(1));
    ASSERT_TRUE(ds.edit());
    EXPECT_FALSE(ds.setCurrentRow(0)) << "no moving while a change is pending";
    // The new value lives only in the pending row, so cancel brings back 201 and the table never
    // saw 299.
    ds.setFieldValue("C1", "299");
    ds.cancel();
    EXPECT_EQ(ds.fieldValue("C1"), "201");
    EXPECT_EQ(stored(), (QStringList{"B=202", "A=201", "C=203"}));

    ASSERT_TRUE(ds.edit());
    ds.setFieldValue("C1", "299");
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
    EXPECT_EQ(stored(), (QStringList{"B=202", "A=299", "C=203"}));

    ASSERT_TRUE(ds.append());
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    // The pending row already counts as a place, three rows becoming four, before anything is
    // stored.
    EXPECT_EQ(ds.rowCount(), 4);
    ds.cancel();
    EXPECT_EQ(ds.rowCount(), 3) << "a cancelled new row leaves nothing behind";

    ASSERT_TRUE(ds.append());
    ds.setFieldValue("C0", "D");
    ASSERT_TRUE(ds.post());
    // The key is generated by the database on insert. Without fetching it back, the edit that
    // follows could not address its row.
    EXPECT_TRUE(ds.currentKey().isValid()) << "the new row's key is known";
    ASSERT_TRUE(ds.edit());
    ds.setFieldValue("C1", "204");
    ASSERT_TRUE(ds.post()) << "the new row can be edited at once";
    EXPECT_EQ(stored(), (QStringList{"B=202", "A=299", "C=203", "D=204"}));

    ASSERT_TRUE(ds.setCurrentRow(0));
    ASSERT_TRUE(ds.remove());
    // Removing row 0 leaves the position at 0, where the next row, A, has moved up.
    EXPECT_EQ(ds.fieldValue("C0"), "A");
    EXPECT_EQ(stored(), (QStringList{"A=299", "C=203", "D=204"}));
}

TEST_F(DataSetTest, AFailedPostChangesNothingAndStaysPending)
{
    ASSERT_TRUE(ds.open());
    ASSERT_TRUE(ds.append());
    // C0 is left unset and goes to the database as NULL. The state stays Insert after the refusal,
    // so the values can be corrected or cancelled.
    ds.setFieldValue("C1", "205");  // C0 may not be empty
    EXPECT_FALSE(ds.post());
    EXPECT_FALSE(ds.lastError().isEmpty());
    EXPECT_EQ(ds.state(), DataSet::State::Insert);
    EXPECT_EQ(stored(), (QStringList{"B=202", "A=201", "C=203"}));
    ds.cancel();

    // A row deleted by another program cannot be edited into existence.
    ASSERT_TRUE(ds.setCurrentRow(0));
    // Deleted behind the data set's back, which still holds B at row 0. An UPDATE that matches no
    // row is not an SQL error, so post has to notice by itself that nothing was written.
    QSqlQuery(file.database()).exec("DELETE FROM Lines WHERE C0 = 'B'");
    ASSERT_TRUE(ds.edit());
    ds.setFieldValue("C1", "1");
    EXPECT_FALSE(ds.post());
    ds.cancel();
    EXPECT_EQ(stored(), (QStringList{"A=201", "C=203"}));

    // Nothing is written in a transaction left open by a failure.
    ASSERT_TRUE(ds.refresh());
    ASSERT_TRUE(ds.edit());
    ds.setFieldValue("C1", "2");
    ASSERT_TRUE(ds.post()) << ds.lastError().toStdString();
}

TEST_F(DataSetTest, ModelShowsVisibleFieldsAndFollowsChanges)
{
    ds.setDisplayLabel("C0", "Nume linie");
    ds.setFieldVisible("CNP", false);
    DataSetModel model(ds);
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Nume linie");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "201");
    // A hidden field keeps its place in the data set but has no column, so model columns and field
    // indexes can differ.
    EXPECT_EQ(model.columnOfField("CNP"), -1);

    int inserted = 0, header = 0;
    // A new row must be announced as an insertion; a model reset would leave this counter at 0.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::headerDataChanged, [&] { ++header; });
    ASSERT_TRUE(ds.append());
    EXPECT_EQ(inserted, 1);
    EXPECT_EQ(model.rowCount(), 4);
    ds.cancel();
    EXPECT_EQ(model.rowCount(), 3);

    ds.setDisplayLabel("C1", "Interior");
    EXPECT_GE(header, 1);
    model.setTitleAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    ds.setFieldVisible("CNP", true);
    EXPECT_EQ(model.columnCount(), 3);
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(DataSetTest, AnEditableModelPostsEachCellAndCancelsWhatTheDatabaseRefuses)
{
    ASSERT_TRUE(ds.open());
    DataSetModel model(ds);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.setData(model.index(0, 0), "X")) << "read-only by default";
    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    // One setData call makes row 1 current, edits the cell and posts it, so the table holds 211
    // before the call returns.
    EXPECT_TRUE(model.setData(model.index(1, 1), "211"));
    EXPECT_EQ(stored(), (QStringList{"B=202", "A=211", "C=203"}));
    EXPECT_EQ(ds.currentRow(), 1);

    // NOT NULL refuses the change: the row shows its stored value again and
    // the data set moves on as before.
    EXPECT_FALSE(model.setData(model.index(2, 0), QVariant()));
    EXPECT_EQ(ds.state(), DataSet::State::Browse);
    EXPECT_EQ(model.index(2, 0).data().toString(), "C");
    // A pending change would block this move, so its success shows that the refused edit was
    // really ended.
    EXPECT_TRUE(ds.setCurrentRow(0));
    EXPECT_EQ(stored(), (QStringList{"B=202", "A=211", "C=203"}));
}

TEST_F(DataSetTest, BlocksFollowTheLastRowReadAndNeverRepeatARow)
{
    // Table order becomes B, A, C, E, D, F, with D lacking a C1.
    QSqlQuery q(file.database());
    for (const char* row : {"'E', '205', 'k5'", "'D', NULL, 'k4'", "'F', '206', 'k6'"})
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Lines VALUES (%1)").arg(QLatin1String(row))));
    ds.setBlockSize(2);
    DataSetModel model(ds);
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(column("C0"), (QStringList{"B", "A", "", "", "", ""})) << "a place for each row";
    EXPECT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(model.rowCount(), 6);
    ASSERT_TRUE(ds.canFetchMore());
    ASSERT_TRUE(ds.fetchMore());
    EXPECT_EQ(changed, 1) << "the grid shows what was read";
    EXPECT_EQ(column("C0"), (QStringList{"B", "A", "C", "E", "", ""}));

    // A row added here stays at the end, where it was put, and is not read
    // again.
    ASSERT_TRUE(ds.append());
    ds.setFieldValue("C0", "G");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(ds.recordCount(), 7);
    ASSERT_TRUE(ds.fetchAll());
    EXPECT_EQ(column("C0"), (QStringList{"B", "A", "C", "E", "D", "F", "G"}));
    EXPECT_FALSE(ds.canFetchMore());

    // Sorted: a row moved past the last one read by an edit is not read again.
    ASSERT_TRUE(ds.setSort("C0", Qt::AscendingOrder));
    ds.close();
    ASSERT_TRUE(ds.open());
    EXPECT_EQ(column("C0"), (QStringList{"A", "B", "", "", "", "", ""}));
    // The current row is A at place 0. As "z" it sorts after G, so a read continuing from B would
    // come upon it a second time; it must keep place 0 only.
    ASSERT_TRUE(ds.edit());
    ds.setFieldValue("C0", "z");
    ASSERT_TRUE(ds.post());
    EXPECT_TRUE(ds.locate("C0", "F")) << "locate reads on";
    ASSERT_TRUE(ds.fetchAll());
    EXPECT_EQ(column("C0"), (QStringList{"z", "B", "C", "D", "E", "F", "G"}));

    // A sort field that may be NULL is read at once: a keyset would pass
    // over the NULL rows.
    ASSERT_TRUE(ds.setSort("C1", Qt::AscendingOrder));
    ASSERT_TRUE(ds.refresh());
    // Unread rows have places too, so seven rows alone would prove little; that nothing is left to
    // fetch shows the block size of 2 was not applied.
    EXPECT_EQ(ds.rowCount(), 7);
    EXPECT_FALSE(ds.canFetchMore());
}

TEST_F(DataSetTest, RemoveAllDeletesTheFilteredRowsOnly)
{
    // Selects B and C; A, with 201, lies outside the filter and must survive.
    ds.setFilter(db::SqlCondition{"C1 >= ?", {"202"}});
    ASSERT_TRUE(ds.open());
    ASSERT_EQ(ds.recordCount(), 2);
    ASSERT_TRUE(ds.removeAll()) << ds.lastError().toStdString();
    EXPECT_EQ(stored(), QStringList{"A=201"});
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.recordCount(), 0);
}

TEST_F(DataSetTest, TheGridReadsTheBlockItShowsWhereverItIs)
{
    QSqlQuery q(file.database());
    for (const char* name : {"D", "E", "F", "G", "H", "I", "J"})
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO Lines VALUES ('%1', '2', 'k')").arg(QLatin1String(name))));
    ds.setBlockSize(3);
    DataSetModel model(ds);
    ASSERT_TRUE(ds.open());
    ASSERT_EQ(model.rowCount(), 10);
    // Asking the model for a cell is what starts the reading; ds.value() on an unread place just
    // gives an empty value.
    auto shown = [&](int row) { return model.index(row, 0).data().toString(); };
    auto readPlaces = [&] {
        QString read;
        for (int r = 0; r < ds.rowCount(); ++r)
            read += ds.isRead(r) ? QLatin1Char('x') : QLatin1Char('.');
        return read;
    };
    // Opening read places 0 to 2. Asking for place 9 reads H, I, J into 7 to 9 without touching
    // the gap of four between.
    EXPECT_EQ(shown(9), "J") << "the end shown: the last block, read from the end";
    EXPECT_EQ(readPlaces(), "xxx....xxx");
    EXPECT_EQ(shown(5), "F") << "next to the first block: after its last row";
    EXPECT_EQ(readPlaces(), "xxxxxx.xxx");
    // Only place 6 is left, a gap shorter than a block: one row is read, and H is not read twice.
    EXPECT_EQ(shown(6), "G");
    EXPECT_FALSE(ds.canFetchMore());

    // The end again, with a row added here: it stays where it was put and
    // the rows before it are read by the table's own end.
    ds.close();
    ASSERT_TRUE(ds.open());
    // Z is put at place 10 and is now also the table's last row. A block read from the end must
    // leave it out, or J would slip from place 9.
    ASSERT_TRUE(ds.append());
    ds.setFieldValue("C0", "Z");
    ASSERT_TRUE(ds.post());
    EXPECT_EQ(shown(9), "J");
    EXPECT_EQ(shown(10), "Z");
    EXPECT_EQ(shown(7), "H");
    ASSERT_TRUE(ds.fetchAll());
    EXPECT_EQ(column("C0"), (QStringList{"B", "A", "C", "D", "E", "F", "G", "H", "I", "J", "Z"}));

    // Rows deleted elsewhere since the count leave places without a row:
    // shown empty, never read again, and no change can reach them.
    ds.close();
    ASSERT_TRUE(ds.open());
    // The count at open was 11. Five rows, G to J and Z, go away, so six remain and places 6 to 10
    // stay empty.
    ASSERT_TRUE(q.exec("DELETE FROM Lines WHERE C0 > 'F'"));
    ASSERT_TRUE(ds.fetchAll());
    EXPECT_EQ(column("C0"), (QStringList{"B", "A", "C", "D", "E", "F", "", "", "", "", ""}));
    // An empty place can be made current and even edited; it is post that fails, having no row to
    // write to.
    ASSERT_TRUE(ds.setCurrentRow(8));
    ASSERT_TRUE(ds.edit());
    ds.setFieldValue("C0", "Y");
    EXPECT_FALSE(ds.post());
    ds.cancel();
}
