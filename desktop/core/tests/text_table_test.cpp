/*
 * Checks the exchange of interface texts as tab-separated lines, with an ID first and then one
 * column per language. importTexts() replaces the table and addTexts() adds language columns to
 * rows that exist. The tests read the outcome back through DesktopState, whose CurrentLanguage
 * picks the column counting from 0.
 */
#include "desktop_state.h"
#include "text_table_exchange.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::desktop;

namespace {

class TextTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        ASSERT_TRUE(state.openSettings());
        ASSERT_TRUE(importTexts(file(), "ID0000\tRomana\tEnglish\nID0001\tDeschide\tOpen\nID0002\tInchide\tClose\n").changed);
    }
    SettingsFile& file() { return state.settingsFile(); }

    test::TempAppFolder folder;
    // Declared after folder, whose path it needs when it is built.
    DesktopState state{folder.appFolder()};
};

}  // namespace

TEST_F(TextTableTest, ImportReplacesTheTable)
{
    // The row with the lower-case ID is skipped without failing the import. The last row's empty
    // Deutsch text is dropped on export together with its tab.
    const auto result = importTexts(file(), "ID0000\tRomana\tEnglish\tDeutsch\nid0009\tskipped\nID0003\tNou\tNew\t\n");
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.languages, (QStringList{"Romana", "English", "Deutsch"}));
    EXPECT_EQ(state.GetTranslationEx("ID0001"), "") << "rows the text does not carry are gone";
    state.CurrentLanguage = 1;
    EXPECT_EQ(state.GetTranslationEx("ID0003"), "New");
    EXPECT_EQ(exportTexts(file()), "ID0000\tRomana\tEnglish\tDeutsch\nID0003\tNou\tNew\n");
}

TEST_F(TextTableTest, TextsNotInTheFormatChangeNothing)
{
    for (const char* text : {"Nume\tName\nID0001\tx\n", "ID0001 without tab\n", "", "id0001\tlower\n"}) {
        EXPECT_FALSE(importTexts(file(), text).changed) << text;
        EXPECT_FALSE(addTexts(file(), text).changed) << text;
    }
    EXPECT_EQ(state.GetTranslationEx("ID0001"), "Deschide");
}

TEST_F(TextTableTest, AnImportFailingHalfWayKeepsTheOldTexts)
{
    // The third line's ID does not fit the table's ID column.
    const auto result = importTexts(file(), "ID0001\tA\nID0002\tB\nID0000000000003\tC\nID0004\tD\n");
    // The first two lines are valid, so their old texts surviving shows that the import is undone
    // as a whole.
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_EQ(state.GetTranslationEx("ID0001"), "Deschide");
    EXPECT_EQ(state.GetTranslationEx("ID0002"), "Inchide");
    EXPECT_EQ(state.GetTranslationEx("ID0004"), "");
}

TEST_F(TextTableTest, AddAppendsLanguagesToExistingRows)
{
    const auto result = addTexts(file(), "ID0000\tDeutsch\nID0001\tÖffnen\nID0077\tnot created\nid0002\tskipped\n");
    EXPECT_TRUE(result.changed);
    EXPECT_EQ(result.languages, (QStringList{"Romana", "English", "Deutsch"}));
    state.CurrentLanguage = 2;
    EXPECT_EQ(state.GetTranslationEx("ID0001"), QString::fromUtf8("Öffnen"));
    // Existing rows the added text doesn't cover, or names in lower case, get an empty text in the
    // new language.
    EXPECT_EQ(state.GetTranslationEx("ID0002"), "");
    EXPECT_EQ(state.GetTranslationEx("ID0077"), "");
    EXPECT_FALSE(exportTexts(file()).contains("ID0077"));
}
