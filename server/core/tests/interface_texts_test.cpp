/*
 * Checks how interface texts get from a table into numbered slots. TextGroup gives the text IDs of
 * a group in slot order, TextByID picks one text in one language, SchimbaLimba_logon joins the
 * texts of a group with CR, and SplitTextSlots takes such a string apart again. Unknown groups,
 * IDs and languages give empty results rather than errors, and the tests hold that next to the
 * normal path. TextLines, the splitter for stored text, is checked by itself.
 */
#include "interface_texts.h"

#include "ascii_conversion.h"

#include <gtest/gtest.h>

using namespace vandrel::core;

namespace {

constexpr QChar CR = QChar(13);

// Every ID n holds "en<n>" and "ro<n>" (two languages).
TTextTable twoLanguageTable()
{
    TTextTable t;
    for (int n = 1; n <= 1000; ++n)
        t[size_t(n)] = QStringList{QStringLiteral("en%1").arg(n), QStringLiteral("ro%1").arg(n)};
    // Entry 0 holds the names of the languages, not one text in several languages.
    t[0] = QStringList{"English", QString::fromUtf8("Română")};
    return t;
}

TextConversion toAscii()
{
    return [](const QString& s) { return vandrel::ConvertToString(s, vandrel::kDefaultUnicodeChars, vandrel::kDefaultAsciiChars); };
}

}  // namespace

TEST(InterfaceTexts, GroupsHoldTheirIdsInSlotOrder)
{
    struct Case {
        int group;
        size_t size;
        // Chosen slots are listed, mainly where a run of IDs starts, ends or jumps: in group 1
        // slot 6 is ID 260 and slot 7 goes on at 278.
        std::vector<std::pair<int, int>> px;  // slot -> text ID
    } cases[] = {
        {0, 20, {{1, 261}, {17, 277}, {18, 0}, {19, 476}, {20, 350}}},
        {1, 9, {{1, 255}, {6, 260}, {7, 278}, {9, 280}}},
        {2, 6, {{1, 278}, {2, 281}, {6, 285}}},
        {3, 8, {{1, 279}, {2, 287}, {7, 292}, {8, 575}}},
        {4, 16, {{1, 293}, {16, 308}}},
        {5, 18, {{1, 309}, {18, 326}}},
        {6, 51, {{1, 327}, {44, 370}, {45, 492}, {48, 495}, {49, 247}, {50, 574}, {51, 573}}},
        {8, 28, {{1, 371}, {2, 396}, {8, 402}, {9, 379}, {10, 403}, {12, 405}, {13, 383}, {25, 395}, {26, 278}, {28, 280}}},
        {9, 64, {{48, 453}, {49, 328}, {50, 329}, {51, 372}, {53, 374}, {54, 454}, {55, 394}, {56, 455}, {57, 456}, {58, 477}, {62, 481}, {63, 491}, {64, 573}}},
        {10, 77, {{29, 434}, {30, 479}, {31, 470}, {36, 475}, {37, 442}, {48, 453}, {49, 328}, {54, 454}, {55, 394}, {56, 455}, {70, 469}, {71, 480}, {72, 482}, {77, 487}}},
    };
    for (const Case& c : cases) {
        const std::vector<int> ids = TextGroup(c.group);
        ASSERT_EQ(ids.size(), c.size) << "group " << c.group;
        for (const auto& [slot, id] : c.px)
            EXPECT_EQ(ids[size_t(slot - 1)], id) << "group " << c.group << " slot " << slot;
    }
    for (int none : {7, 11, -1})
        EXPECT_TRUE(TextGroup(none).empty()) << none;
}

TEST(InterfaceTexts, TextByIdLanguagesAndJoin)
{
    TTextTable t = twoLanguageTable();
    t[300] = QStringList{QString::fromUtf8("Țară")};
    const auto ascii = toAscii();
    EXPECT_EQ(TextByID(t, "ID0255", 0, false, false, ascii), "en255");
    EXPECT_EQ(TextByID(t, "ID0255", 1, false, false, ascii), "ro255");
    EXPECT_EQ(TextByID(t, "ID0255", 2, false, false, ascii), "");  // no such language
    EXPECT_EQ(TextByID(t, "ID0300", 1, false, false, ascii), "");  // fewer lines than the index
    EXPECT_EQ(TextByID(t, "ID0300", 0, false, true, ascii), "Tara");
    EXPECT_EQ(TextByID(t, "ID1001", 0, false, false, ascii), "");
    EXPECT_EQ(TextByID(t, "IDabc", 0, false, false, ascii), "");
    // ID 0 ignores the language index, here 5 with two languages in the table, and gives all the
    // names joined with "|".
    EXPECT_EQ(TextByID(t, "ID0000", 5, true, true, ascii), "English|Romana");

    // An empty first language name takes no separator.
    t[0] = QStringList{"", "English", "Deutsch"};
    EXPECT_EQ(TextByID(t, "ID0000", 0, true, false, ascii), "English|Deutsch");
}

TEST(InterfaceTexts, SchimbaLimbaLogonJoinsAGroup)
{
    const TTextTable t = twoLanguageTable();
    const auto ascii = toAscii();
    const QString logon = SchimbaLimba_logon(t, 1, 1, false, ascii);
    // Nine slots make nine pieces: IDs 255 to 260, then 278 to 280.
    EXPECT_EQ(logon.split(CR).size(), 9);
    EXPECT_TRUE(logon.startsWith(QStringLiteral("ro255") + CR + "ro256"));
    EXPECT_TRUE(logon.endsWith(QStringLiteral("ro279") + CR + "ro280"));

    for (auto [ix1, ix2] : {std::pair{0, 7}, {0, 11}, {0, -1}, {-1, 1}})
        EXPECT_EQ(SchimbaLimba_logon(t, ix1, ix2, false, ascii), "") << ix1 << "/" << ix2;

    // A language beyond the table still lists the languages in slot 18.
    const QString setup = SchimbaLimba_logon(t, 7, 0, true, ascii);
    const QStringList parts = setup.split(CR);
    // The empty slots keep their separators, because a piece's position is what tells its slot.
    // Slot 18 of group 0 is text ID 0, which needs no valid language.
    ASSERT_EQ(parts.size(), 20);
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(parts[k], k == 17 ? QString("English|Romana") : QString()) << "slot " << k + 1;
}

TEST(InterfaceTexts, SlotsFromAJoinedText)
{
    TTextSlots px;
    // A value left from earlier use; splitting has to clear the slots it does not fill.
    px[50] = "old";
    // CR moves on to the next slot, while "|" turns into a CR within the slot. So "two|lines"
    // stays together in slot 2, and two CRs in a row leave slot 3 empty.
    SplitTextSlots(QStringLiteral("Title") + CR + "two|lines" + CR + CR + "last|one", px);
    EXPECT_EQ(px[1], "Title");
    EXPECT_EQ(px[2], QStringLiteral("two") + CR + "lines");
    EXPECT_EQ(px[3], "");
    EXPECT_EQ(px[4], QStringLiteral("last") + CR + "one");
    EXPECT_EQ(px[5], "");
    EXPECT_EQ(px[50], "");

    // Group 1 in language 0 fills px 1 to 9 only.
    const TTextTable t = twoLanguageTable();
    SplitTextSlots(SchimbaLimba_logon(t, 0, 1, false, {}), px);
    for (int k = 1; k <= 100; ++k)
        EXPECT_EQ(px[size_t(k)].isEmpty(), k > 9) << "slot " << k;
    EXPECT_EQ(px[9], "en280");

    // Pieces beyond 100 are dropped.
    QStringList many;
    for (int i = 1; i <= 120; ++i)
        many << QString::number(i);
    SplitTextSlots(many.join(CR), px);
    EXPECT_EQ(px[100], "100");
}

TEST(InterfaceTexts, SplittingStopsAfter2000Steps)
{
    TTextSlots px;
    // 1999 "|" replacements in the first piece, then one piece more: what
    // is left goes unsplit into the next slot.
    const QString first = QString("|").repeated(1999);
    const QString rest = QStringLiteral("a|b") + CR + "c";
    // The 1999 replacements and the CR that closes the first piece use up the 2000 steps, so slot
    // 2 keeps its "|" and its CR.
    SplitTextSlots(first + CR + rest, px);
    EXPECT_EQ(px[1], QString(CR).repeated(1999));
    EXPECT_EQ(px[2], rest);
    EXPECT_EQ(px[3], "");
}

TEST(InterfaceTexts, StoredLines)
{
    // CR LF counts as one line break, not two. A break at the end adds no empty line, but one at
    // the start does.
    EXPECT_EQ(TextLines("a\r\nb\nc\rd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(TextLines("a\r\n"), QStringList{"a"});
    EXPECT_EQ(TextLines("\r\nb"), (QStringList{"", "b"}));
    EXPECT_TRUE(TextLines("").isEmpty());
}
