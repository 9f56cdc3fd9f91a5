/*
 * Exercises the settings store through a real database file in a temporary folder. The tests write
 * through the Set calls and read back through the Get calls; where the returned value would not
 * prove enough, they query the table or the file's mode directly. The fixture opens a new file
 * before each of its tests, so none sees another's rows. The last test stands outside the fixture
 * because it needs a file that cannot be opened.
 */
#include "settings_store.h"
#include "test_support.h"

#include <QFile>
#include <QSqlQuery>

#include <sys/stat.h>

using namespace vandrel;

class SettingsStoreTest : public ::testing::Test {
protected:
    // Built in this order and destroyed in reverse: the file's path comes from the folder, and the
    // store works on the file.
    test::TempAppFolder folder;
    SettingsFile file{folder.dataFolder() + "/MainDatabase.dbe"};
    SettingsStore store{file};
    void SetUp() override { ASSERT_TRUE(file.open()); }
};

TEST_F(SettingsStoreTest, FreshFileCreatesTableAndGivesDefaults)
{
    // No table exists until the store is first used; the read below creates it although it only
    // hands back the default.
    EXPECT_FALSE(file.hasTable("Parameters"));
    EXPECT_EQ(store.GetParam_Integer("HTTP port", 8080), 8080);
    EXPECT_TRUE(file.hasTable("Parameters"));
    EXPECT_EQ(store.GetParam_String("IP SQL Server", "(local)"), "(local)");
    EXPECT_TRUE(store.GetParam_Boolean("Force SSL", true));
    EXPECT_FALSE(store.Param_Exists("Language"));

    struct stat st {};
    ASSERT_EQ(::stat(file.path().toLocal8Bit().constData(), &st), 0);
    // The mask drops the file type bits of st_mode, leaving read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsStoreTest, KeysMatchWithoutCaseAndKeepTheirFirstForm)
{
    ASSERT_TRUE(store.SetParam_String("Extensions length number", "4"));
    EXPECT_EQ(store.GetParam_String("extensions length number", "6"), "4");
    // A new spelling must update the existing row, so the query below finds one row under the
    // spelling of the first write.
    ASSERT_TRUE(store.SetParam_String("EXTENSIONS LENGTH NUMBER", "5"));
    EXPECT_EQ(store.GetParam_String("Extensions length number", "6"), "5");

    QSqlQuery q(file.database());
    ASSERT_TRUE(q.exec("SELECT cxn, count(*) FROM Parameters GROUP BY cxn"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "Extensions length number");
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_FALSE(q.next());
}

TEST_F(SettingsStoreTest, ReadingAnotherTypesRowGivesTheEmptyValue)
{
    // The key exists, so the defaults 42, true and "dflt" do not apply: they stand in for a
    // missing row only.
    ASSERT_TRUE(store.SetParam_String("Mixed", "text"));
    EXPECT_EQ(store.GetParam_Integer("Mixed", 42), 0);
    EXPECT_FALSE(store.GetParam_Boolean("Mixed", true));
    EXPECT_EQ(store.GetParam_Memo("Mixed", "dflt"), "");
    EXPECT_FALSE(store.GetParam_Date("Mixed", QDate(2000, 1, 1)).isValid());
    EXPECT_TRUE(store.Param_Exists("mixed"));
}

TEST_F(SettingsStoreTest, EveryTypeRoundTrips)
{
    const QDate d(2012, 11, 5);
    const QTime t(9, 3, 7, 45);
    const QDateTime dt(d, t);
    ASSERT_TRUE(store.SetParam_Integer("I", -17));
    ASSERT_TRUE(store.SetParam_Float("F", 2.5));
    ASSERT_TRUE(store.SetParam_Boolean("B", true));
    ASSERT_TRUE(store.SetParam_Date("D", d));
    ASSERT_TRUE(store.SetParam_Time("T", t));
    ASSERT_TRUE(store.SetParam_DateTime("DT", dt));
    ASSERT_TRUE(store.SetParam_Memo("M", "line1\nline2 ĂÂÎȘȚ"));
    EXPECT_EQ(store.GetParam_Integer("i", 0), -17);
    EXPECT_DOUBLE_EQ(store.GetParam_Float("f", 0), 2.5);
    EXPECT_TRUE(store.GetParam_Boolean("b", false));
    EXPECT_EQ(store.GetParam_Date("d", {}), d);
    EXPECT_EQ(store.GetParam_Time("t", {}), t);
    EXPECT_EQ(store.GetParam_DateTime("dt", {}), dt);
    EXPECT_EQ(store.GetParam_Memo("m", ""), "line1\nline2 ĂÂÎȘȚ");
    // Reading false against a default of true proves that the stored value came back.
    ASSERT_TRUE(store.SetParam_Boolean("B", false));
    EXPECT_FALSE(store.GetParam_Boolean("B", true));
}

TEST_F(SettingsStoreTest, HostileKeysAreJustKeys)
{
    // A quote would end an SQL literal, and % and _ are wildcards of LIKE.
    for (const QString key : {"it's", "100%", "a_b", "x' OR '1'='1"}) {
        ASSERT_TRUE(store.SetParam_String(key, key + "!")) << key.toStdString();
        EXPECT_EQ(store.GetParam_String(key, "none"), key + "!") << key.toStdString();
    }
    // With a LIKE comparison "100x" would find the row "100%", and "aXb" the row "a_b".
    EXPECT_EQ(store.GetParam_String("100x", "none"), "none");
    EXPECT_EQ(store.GetParam_String("aXb", "none"), "none");
}

TEST(SettingsStoreFailure, UnreadableFileGivesDefaultsAndFalse)
{
    test::TempAppFolder folder;
    // A plain file stands where the path needs a folder, which stops even a user whom permission
    // bits would not.
    QFile blocker(folder.path("not-a-folder"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SettingsFile file(folder.path("not-a-folder/MainDatabase.dbe"));
    SettingsStore store(file);
    EXPECT_EQ(store.GetParam_Integer("HTTP port", 8080), 8080);
    EXPECT_FALSE(store.Param_Exists("HTTP port"));
    EXPECT_FALSE(store.SetParam_Integer("HTTP port", 1));
}
