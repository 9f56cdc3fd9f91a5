/*
 * Exercises the state shared by the desktop program on a temporary application folder, with no
 * window involved. The text tests fill the text table, choose a language by its position in
 * CurrentLanguage and look texts up. A lookup follows CurrentLanguage at once, while messages,
 * alignment flags and the help folder change only when SchimbaLimba() runs, which also returns the
 * texts for the controls. The remaining tests cover stored settings, protected values and a
 * phonebook table that lasts only until it is dropped.
 */
#include "desktop_state.h"

#include "test_support.h"
#include "text_exchange.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::desktop;

namespace {

const QString kHebrew = QString::fromUtf8("עברית");
// Its question mark is stored last; the forced right-to-left form expected below has it in front.
const QString kQuestion = QString::fromUtf8("אב גד?");

class DesktopStateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::ensureApp();
        state = std::make_unique<DesktopState>(folder.appFolder());
        // Lookups give empty texts until the settings file is open, so this has to succeed before
        // any test starts.
        ASSERT_TRUE(state->openSettings());
    }

    // Every text ID the language pass reads holds "ro<n>" and "en<n>"; the
    // languages are Romanian, English and Hebrew.
    void loadTexts(std::vector<TextExchangeRow> extra = {})
    {
        // Row ID0000 holds the names of the languages. In each row the position of a text is the
        // language number: 0 Romanian, 1 English, 2 Hebrew.
        std::vector<TextExchangeRow> rows{{"ID0000", {QString::fromUtf8("Română"), "English", kHebrew}}};
        // Romanian and English texts carry their own number, so an expected "en52" proves that
        // ID0052 was used. The Hebrew text is the same everywhere and tells nothing about the ID.
        for (int n = 1; n <= 571; ++n)
            rows.push_back({textId(n), {QStringLiteral("ro%1").arg(n), QStringLiteral("en%1").arg(n), kQuestion}});
        // An extra row replaces the whole row of the same ID, so languages it does not give are
        // absent. An ID outside the range built above is ignored.
        for (TextExchangeRow& e : extra)
            for (TextExchangeRow& r : rows)
                if (r.id == e.id)
                    r = e;
        // A fatal assertion in a helper leaves only the helper; the calling test would go on
        // without its texts.
        ASSERT_TRUE(replaceInterfaceTexts(state->settingsFile(), rows));
    }

    // The pointer leads into the caller's vector, so keep that vector alive while using it. It is
    // null when no entry matches. An empty control name means the window's own caption.
    const ControlText* find(const std::vector<ControlText>& texts, const QString& window, const QString& control)
    {
        for (const ControlText& t : texts)
            if (t.window == window && t.control == control)
                return &t;
        return nullptr;
    }

    // Declared before the state, so that the state is destroyed while its folder still exists.
    test::TempAppFolder folder;
    std::unique_ptr<DesktopState> state;
};

}  // namespace

TEST_F(DesktopStateTest, FoldersAndDefaults)
{
    // cleanPath drops a trailing slash, then exactly one is added: the state's folder names end in
    // a slash and are extended by plain joining.
    const QString app = QDir::cleanPath(folder.appFolder()) + "/";
    EXPECT_EQ(state->AppFolder, app);
    EXPECT_EQ(state->DataFolder, app + "Data/");
    EXPECT_EQ(state->HelpFolder, app + "Help/");
    EXPECT_TRUE(QDir(app + "Backup").exists());
    EXPECT_TRUE(QFile::exists(app + "Data/MainDatabase.dbe"));
    EXPECT_EQ(state->CurrentLanguage, 0);
    EXPECT_FALSE(state->RightAlignment);
    EXPECT_FALSE(state->ForceRightToLeft);
    EXPECT_EQ(state->UserRight, "Fara drepturi");
}

TEST_F(DesktopStateTest, LanguageSettingsAreReadOnlyWhenPresent)
{
    state->SetParam_Integer("language", 1);
    state->SetParam_Boolean("Force right to left", true);
    // A second state on the same folder sees only what was stored. "Right alignment" was not, so
    // it keeps its default.
    DesktopState again(folder.appFolder());
    ASSERT_TRUE(again.openSettings());
    EXPECT_EQ(again.CurrentLanguage, 1);
    EXPECT_TRUE(again.ForceRightToLeft);
    EXPECT_FALSE(again.RightAlignment);
}

TEST_F(DesktopStateTest, LookupsGiveTheLineOrNothing)
{
    // Gives ID0005 a Romanian text only, for the case of a row shorter than the language number.
    loadTexts({{"ID0005", {"doar romana"}}});
    EXPECT_EQ(state->GetTranslationEx("ID0001"), "ro1");
    state->CurrentLanguage = 1;
    EXPECT_EQ(state->GetTranslationEx("ID0001"), "en1");
    EXPECT_EQ(state->GetTranslationEx("ID0005"), "") << "the row has no line 1";
    EXPECT_EQ(state->GetTranslationEx("ID0999"), "") << "missing row";
    // A language number below the range gives an empty text instead of reaching outside the row.
    state->CurrentLanguage = -1;
    EXPECT_EQ(state->GetTranslationEx("ID0001"), "");
    state->CurrentLanguage = 2;
    // With mode 1, the last argument decides whether the closing question mark moves to the front.
    EXPECT_EQ(state->GetTranslation("ID0001", 1, true), "?" + QString::fromUtf8("אב גד"));
    EXPECT_EQ(state->GetTranslation("ID0001", 1, false), kQuestion);

    DesktopState closed(folder.appFolder());
    EXPECT_EQ(closed.GetTranslationEx("ID0001"), "") << "settings file not open";
}

TEST_F(DesktopStateTest, LanguagePassFillsControlsAndMessages)
{
    loadTexts();
    state->CurrentLanguage = 1;
    // A text missing from the table leaves its control empty.
    QSqlQuery(state->settingsFile().database()).exec("DELETE FROM Translate WHERE C0 = 'ID0057'");
    // ID0057 belongs to Label3 of Parola. The control must still be in the result, with an empty
    // text, so that no text of the former language stays on it.
    const auto texts = state->SchimbaLimba();

    EXPECT_EQ(find(texts, "DesktopServer", "Action4")->texts, QStringList{"en7"});
    EXPECT_EQ(find(texts, "DesktopServer", "")->kind, TextKind::Caption);
    EXPECT_EQ(find(texts, "DesktopServer", "")->texts, QStringList{"en52"});
    EXPECT_EQ(find(texts, "Parola", "Label3")->texts, QStringList{""});
    // Not every text is a bare table line: this one has something appended after ID0128.
    EXPECT_EQ(find(texts, "Despre", "Label2")->texts, QStringList{"en128 1.5"});
    // A list takes one text per item, here from three successive IDs, and their order is the order
    // of the items.
    EXPECT_EQ(find(texts, "Optiuni", "ComboBox1")->texts, (QStringList{"en88", "en89", "en90"}));
    EXPECT_EQ(find(texts, "DesktopServer", "TBTemporarC19")->texts, QStringList{"en41"});
    EXPECT_EQ(find(texts, "Agenda2", "stergecontact1")->texts, QStringList{"en46"});
    EXPECT_EQ(find(texts, "Agenda3", "Inchide1")->texts, QStringList{"en51"});
    EXPECT_EQ(find(texts, "AddEditUtilizatori", "CheckBox20")->texts, QStringList{"en207"});
    EXPECT_EQ(state->HelpFile, state->HelpFolder + "EN_Help");

    // Message numbers and text IDs run in separate stretches, each checked at its ends: 67 to 75
    // take IDs 482 to 490, a distance of 415, while 76 to 86 take 530 to 540, a distance of 454.
    // Numbers 87 to 91 have no text.
    EXPECT_EQ(state->Mesaje[0], "en22");
    EXPECT_EQ(state->Mesaje[23], "en178");
    EXPECT_EQ(state->Mesaje[62], "en154");
    EXPECT_EQ(state->Mesaje[67], "en482");
    EXPECT_EQ(state->Mesaje[75], "en490");
    EXPECT_EQ(state->Mesaje[76], "en530");
    EXPECT_EQ(state->Mesaje[86], "en540");
    for (int k = 87; k <= 91; ++k)
        EXPECT_TRUE(state->Mesaje[size_t(k)].isEmpty()) << k;
    EXPECT_EQ(state->Mesaje[92], "en500");
    EXPECT_EQ(state->Mesaje[100], "en508");
    EXPECT_EQ(state->Mesaje[msg::kYes], "en560");
    EXPECT_EQ(state->Mesaje[msg::kHideDetails], "en565");
    EXPECT_EQ(state->Mesaje[msg::kNoColumns], "en566");
    EXPECT_EQ(state->Mesaje[msg::kDatabaseFailed], "en488");
    EXPECT_EQ(state->Mesaje[msg::kServerPortRange], "en571");
}

TEST_F(DesktopStateTest, RightToLeftLanguageRecomputesTheFlags)
{
    loadTexts();
    state->CurrentLanguage = 2;
    state->SchimbaLimba();
    EXPECT_TRUE(state->RightAlignment) << "on by default for a right-to-left language";
    EXPECT_FALSE(state->ForceRightToLeft);
    EXPECT_EQ(state->Mesaje[29], kQuestion);

    state->SetParam_Boolean("Force right to left", true);
    state->SetParam_Boolean("Right alignment", false);
    // The pass must run again, since it is what reads the two settings just stored. A stored false
    // for the alignment wins over the default of true.
    const auto texts = state->SchimbaLimba();
    EXPECT_TRUE(state->ForceRightToLeft);
    EXPECT_FALSE(state->RightAlignment);
    const QString forced = "?" + QString::fromUtf8("אב גד");
    // Reordering is settled message by message: 29 is changed under the same flag that leaves 28
    // as stored.
    EXPECT_EQ(state->Mesaje[29], forced) << "mode 1";
    EXPECT_EQ(state->Mesaje[28], kQuestion) << "raw";
    EXPECT_EQ(find(texts, "Parola", "")->texts, QStringList{forced});

    // Back to a left-to-right language: both flags off, settings kept.
    state->CurrentLanguage = 0;
    state->SchimbaLimba();
    EXPECT_FALSE(state->ForceRightToLeft);
    EXPECT_FALSE(state->RightAlignment);
    // Only the flags in memory were cleared; the stored choice is there for the next right-to-left
    // language.
    EXPECT_TRUE(state->GetParam_Boolean("Force right to left", false));
    EXPECT_EQ(state->HelpFile, state->HelpFolder + "RO_Help");
}

TEST_F(DesktopStateTest, HelpFolderByLanguageName)
{
    // "ro-RO" counts like "Romana", so case does not matter, but "R" alone is too short. Other
    // names, the empty one included, get the English folder.
    struct Case {
        QString name;
        const char* folder;
    } cases[] = {{"Romana", "RO_Help"}, {"ro-RO", "RO_Help"}, {"English", "EN_Help"}, {"", "EN_Help"}, {"R", "EN_Help"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(replaceInterfaceTexts(state->settingsFile(), {{"ID0000", {c.name}}}));
        state->SchimbaLimba();
        EXPECT_EQ(state->HelpFile, state->HelpFolder + c.folder) << c.name.toStdString();
    }
    // The page of a context, else the folder's index, else nothing.
    EXPECT_EQ(state->helpPage(10), "");
    // HelpFile names a folder, not a file. The last case left it at EN_Help, which does not exist
    // until this line.
    QDir().mkpath(state->HelpFile);
    QFile index(state->HelpFile + "/index.html");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.close();
    EXPECT_EQ(state->helpPage(10), state->HelpFile + "/index.html");
    QFile page(state->HelpFile + "/10.html");
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    EXPECT_EQ(state->helpPage(10), state->HelpFile + "/10.html");
}

TEST_F(DesktopStateTest, ProtectedSettingsAreNotStoredInClear)
{
    // Secret settings need the matching getter; the plain one returns the stored form, not what
    // was typed.
    ASSERT_TRUE(state->SetParam_Secret("Password SQL Server", "s3cret"));
    EXPECT_NE(state->GetParam_String("Password SQL Server", ""), "s3cret");
    EXPECT_EQ(state->GetParam_Secret("Password SQL Server"), "s3cret");
    state->SetParam_String("Password certificate", "typed in clear");
    EXPECT_EQ(state->GetParam_Secret("Password certificate"), "") << "a value this installation did not protect";
}

TEST_F(DesktopStateTest, TemporaryPhonebookLivesInMemory)
{
    ASSERT_TRUE(state->createTemporar());
    // The same data set object serves every table made by createTemporar(), so this reference is
    // used again after the drop below. The table must exist before open().
    DataSet& tb = state->TBTemporar();
    ASSERT_TRUE(tb.open());
    ASSERT_TRUE(tb.append());
    tb.setFieldValue("C0", "Ana");
    tb.setFieldValue("C21", "4");
    tb.setFieldValue("CNP", DesktopState::CodRec());
    ASSERT_TRUE(tb.post()) << tb.lastError().toStdString();
    EXPECT_EQ(tb.field(tb.fieldIndex("C19")).displayLabel, QString::fromUtf8("Notă"));
    EXPECT_FALSE(tb.field(tb.fieldIndex("CNP")).visible);
    // Dropping the table also closes the data set, which must be opened again on the new, empty
    // one.
    state->dropTemporar();
    EXPECT_FALSE(tb.isOpen());
    ASSERT_TRUE(state->createTemporar());
    ASSERT_TRUE(tb.open());
    EXPECT_EQ(tb.rowCount(), 0) << "nothing survives the table";
}
