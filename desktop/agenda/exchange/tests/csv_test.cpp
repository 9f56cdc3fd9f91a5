// CSV and text contact files: the splitter and quoter, the known columns,
// each flavour's header and positions, flavour 3's joined values, other
// programs' files, decoding, and round trips of every column a flavour
// carries.

#include "clipboard_lines.h"
#include "csv_contacts.h"
#include "import_pipeline.h"
#include "text_codec.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace vandrel::desktop::exchange;

namespace {

// Gives the comparison a UTF-8 std::string, which matches the const char* values of the tables by
// content and prints readably when a check fails.
std::string s(const QString& q) { return q.toStdString(); }

// A contact with every column filled: "v<k>" in Ck, the name of three words.
ContactValues everyColumn()
{
    ContactValues v;
    // The values all differ, so one that lands in the wrong column shows up. C0 is replaced
    // afterwards because flavours with separate name fields need a name that splits into family,
    // given and middle parts.
    for (int k = 0; k < kExchangedColumns; ++k)
        v[size_t(k)] = QStringLiteral("v%1").arg(k);
    v[0] = QStringLiteral("Popescu Ion Vasile");
    return v;
}

}  // namespace

TEST(CsvSplit, FieldsOfALine)
{
    // A line alone is cut at commas, or at tabs once it holds one. In tab mode quotes are plain
    // characters: the last field of "tab_mode" keeps its own. A quote opens a quoted value only at
    // the start of a field, which is why O"Brien survives.
    const struct {
        const char* name;
        const char* line;
        QStringList fields;
    } rows[] = {
        {"commas_noquotes", "a,b,c", {"a", "b", "c"}},
        {"empty_fields", ",,", {"", "", ""}},
        {"quoted_comma", "\"a,b\",c", {"a,b", "c"}},
        {"quoted_last_comma", "a,\"b,c\"", {"a", "b,c"}},
        {"doubled_quotes", "\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {"quote_inside_bare_value", "O\"Brien,x", {"O\"Brien", "x"}},
        {"semicolons_separate_nothing_in_a_line_alone", "a;b;c", {"a;b;c"}},
        {"tab_mode", "a\tb,c\t\"d\"", {"a", "b,c", "\"d\""}},
        {"blanks_kept", " a , b ", {" a ", " b "}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(splitCsvLine(QString::fromUtf8(r.line)), r.fields) << r.name;
}

TEST(CsvSplit, TheFirstLineTellsTheSeparator)
{
    // Separators are counted in the first line, outside quotes. "more_semicolons_than_commas" has
    // two semicolons against no commas, since its one comma is quoted; with neither present the
    // answer is a comma.
    const struct {
        const char* name;
        const char* text;
        QChar separator;
    } rows[] = {
        {"commas", "Name,E-mail Address\r\nA;B,x\r\n", u','},
        {"semicolons", "Name;E-mail Address;Notes\r\nA,B;x;1,5\r\n", u';'},
        {"quoted_separators_do_not_count", "\"a;b;c\",Name,Notes\r\n", u','},
        {"more_semicolons_than_commas", "\"Name, full\";Notes;Phone\r\n", u';'},
        {"only_the_first_line", "Name\r\na;b;c\r\n", u','},
        {"empty", "", u','},
    };
    for (const auto& r : rows)
        EXPECT_EQ(csvSeparator(QString::fromUtf8(r.text)), r.separator) << r.name;
    // No separator is passed in: the records take it from their own first line. The quoted
    // semicolon stays in the name, and the comma in 1,5 is then plain text.
    const CsvRecords read = splitCsvRecords(QStringLiteral("Name;Notes\r\n\"Pop; Ana\";\"1,5\"\"\"\r\n"));
    ASSERT_EQ(read.records.size(), 2);
    EXPECT_EQ(read.records[1], (QStringList{"Pop; Ana", "1,5\""}));
}

TEST(CsvSplit, RecordsFollowRfc4180)
{
    // The text mixes CRLF, LF and a lone CR as line ends. The break inside quotes is kept as it
    // came, the blank line counts as a record of one empty field, and the final CR adds no fifth
    // record.
    const CsvRecords r = splitCsvRecords(QStringLiteral("h1,h2\r\n\"two\r\nlines\",x\n\nlast,\"a\"\"b\"\r"));
    ASSERT_TRUE(r.error.isEmpty());
    ASSERT_EQ(r.records.size(), 4);
    EXPECT_EQ(r.records[1], (QStringList{"two\r\nlines", "x"}));
    EXPECT_EQ(r.records[2], QStringList{""}) << "an empty line is a contact";
    EXPECT_EQ(r.records[3], (QStringList{"last", "a\"b"}));

    const CsvRecords open = splitCsvRecords(QStringLiteral("h\r\nok\r\n\"never closed,\r\nx\r\n"));
    EXPECT_EQ(s(open.error), "line 3: a quoted value is not closed");
}

TEST(CsvQuote, OnlyWhatNeedsItUnlessTheLayoutQuotes)
{
    // The second argument forces the quotes, even around an empty value. Without it a comma or a
    // line break still brings them, as such a value could not be read back otherwise.
    EXPECT_EQ(quoteCsvField("plain", false), "plain");
    EXPECT_EQ(quoteCsvField("plain", true), "\"plain\"");
    EXPECT_EQ(quoteCsvField("", true), "\"\"");
    EXPECT_EQ(quoteCsvField("a,b", false), "\"a,b\"");
    EXPECT_EQ(quoteCsvField("say \"hi\"", true), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(quoteCsvField("two\nlines", false), "\"two\nlines\"");
}

TEST(CsvColumnsTest, CautaColoaneFindsKnownNames)
{
    // Positions count from 0 and -1 means not found. Case, outer blanks and quotes do not matter
    // to a name, so fields 1 and 2 both mean the given name and 2 wins.
    const CsvColumns c = CautaColoane({"x", "  \"First Name\" ", "FIRST NAME", "Company", "Nickname"});
    EXPECT_EQ(c.position[CsvColumns::GivenName], 2) << "the later of two fields";
    EXPECT_EQ(c.position[CsvColumns::Column0 + 1], 3);
    EXPECT_EQ(c.position[CsvColumns::WholeName], -1);
    EXPECT_TRUE(c.any());
    // The header arrives already split, so this is one field whose text matches no known name.
    EXPECT_FALSE(CautaColoane({"a;b;c"}).any()) << "a semicolon file names nothing";
    // Every address book's names, whatever flavour was chosen.
    const CsvColumns names = CautaColoane({"Car Phone", "Callback", "Notes", "Home mobile", "Display Name",
                                           "Organization Title", "Mobile Number", "Phone 2 - Label"});
    EXPECT_EQ(names.position[CsvColumns::Column0 + 13], 3) << "the later of Car Phone and Home mobile";
    EXPECT_EQ(names.position[CsvColumns::Column0 + 19], 2);
    EXPECT_EQ(names.position[CsvColumns::WholeName], 4);
    EXPECT_EQ(names.position[CsvColumns::Column0 + 3], 5);
    EXPECT_EQ(names.position[CsvColumns::Column0 + 6], 6);
    EXPECT_TRUE(names.numbered.isEmpty()) << "a label without its values";
    // A label and its value pair up by kind and number, whichever comes first: phone 12 has its
    // value at 0 and its label at 3, e-mail 1 its label at 1 and its value at 2. "Type" serves as
    // a label too.
    const CsvColumns numbered =
        CautaColoane({"Phone 12 - Value", "E-mail 1 - Type", "e-mail 1 - value", "Phone 12 - Label"});
    ASSERT_EQ(numbered.numbered.size(), 2);
    EXPECT_EQ(numbered.numbered[0].number, 12);
    EXPECT_EQ(numbered.numbered[0].label, 3);
    EXPECT_TRUE(numbered.numbered[1].email);
    EXPECT_EQ(numbered.numbered[1].value, 2);
    EXPECT_EQ(numbered.numbered[1].label, 1);
}

// Files of other programs, written by hand in their published layouts: each
// contact's columns found by the header's names and the phones' and
// e-mails' labels; files as spreadsheets save them, with semicolons in
// windows-1250 or in UTF-16 of either byte order, with or without its mark.
TEST(CsvSamples, EachAddressBooksLayoutImportsItsColumns)
{
    // Columns a row leaves out are not checked; an empty string demands that the column be empty.
    // The second contact of google_older.csv fills C6, C9, C13 and C16 and expects one NoRoom
    // note, filed under C6, the first of the four. A contact without a name still yields its
    // values here, as leaving it out is the pipeline's work.
    const struct {
        const char* file;
        int contact;  // from 1
        std::vector<std::pair<int, const char*>> values;
        ValueNotes notes;
    } rows[] = {
        {"google_contacts.csv", 1,
         {{0, "Ștefănescu Ana-Maria"}, {1, "Acme SRL"}, {2, "Financiar"}, {3, "Contabil"}, {4, "ana@acme.ro"},
          {11, "ana.maria@posta.ro"}, {6, "0722 111 222"}, {5, "021 311 2233"}, {17, "021 555 0001"},
          {12, ""}, {19, "Sună după 10, nu dimineața"}},
         {}},
        {"google_contacts.csv", 2,
         {{0, "Popa Ion Vasile"}, {4, "ion@popa.ro"}, {6, "0733 000 111"}, {9, "0744 000 222"}, {5, "021 000 333"}},
         {}},
        {"google_contacts.csv", 3, {{0, ""}, {6, "0755 000 999"}}, {}},
        {"thunderbird.csv", 1,
         {{0, "Ion Popescu"}, {1, "Firma SA"}, {2, "IT"}, {3, "Inginer"}, {4, "ion@firma.ro"},
          {7, "ion.popescu@posta.ro"}, {5, "021 222 3333"}, {12, "021 444 5555"}, {10, "021 222 3334"},
          {6, "0744 123 456"}, {19, "Client din 2019"}},
         {}},
        {"thunderbird.csv", 2, {{0, "Marin Elena"}, {4, "elena@marin.ro"}, {6, "0745 987 654"}}, {}},
        {"google_older.csv", 1,
         {{0, "Dan Ionescu"}, {1, "Beta SA"}, {2, "Vânzări"}, {3, "Director"}, {11, "dan@posta.ro"},
          {4, "dan@beta.ro"}, {6, "0722 333 444"}, {12, ""}, {5, "021 111 2222"}, {8, "0264 000 111"},
          {19, "Vine joia"}},
         {}},
        {"google_older.csv", 2,
         {{0, "Maria Stan"}, {6, "0720 000 001"}, {9, "0720 000 002"}, {13, "0720 000 003"}, {16, "0720 000 004"}},
         {{ValueIssue::NoRoom, 6}}},
        {"semicolons_windows1250.csv", 1,
         {{0, "Ţară Ştefan"}, {1, "Acme; Filiala Cluj"}, {5, "021 311 22 33"}, {6, "0722 111 222"},
          {4, "stefan@acme.ro"}, {19, "Preţ 12,50 lei"}},
         {}},
        {"semicolons_windows1250.csv", 2, {{0, "Mureşan Ioana"}, {1, "Beta SA"}, {5, ""}, {4, "ioana@beta.ro"}}, {}},
        {"utf16le_unmarked.csv", 1,
         {{0, "Ștefan Țară"}, {4, "stefan@acme.ro"}, {5, "021 311 22 33"}, {6, "0722 111 222"},
          {19, "Preț: 12,50 lei"}},
         {}},
        {"utf16be.csv", 1, {{0, "Ștefan Țară"}, {6, "0722 111 222"}, {19, "Preț: 12,50 lei"}}, {}},
        {"utf16be_unmarked.csv", 1, {{0, "Ștefan Țară"}, {6, "0722 111 222"}, {19, "Preț: 12,50 lei"}}, {}},
    };
    for (const auto& r : rows) {
        QFile f(QStringLiteral(EXCHANGE_SAMPLES "/") + QLatin1String(r.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.file;
        const CsvRecords read = splitCsvRecords(decodeText(f.readAll()));
        // Record 0 is the header, so contact n is record n and the count must exceed it. The
        // assertion ends the test before an index past the end is used.
        ASSERT_GT(read.records.size(), r.contact) << r.file;
        const CsvColumns c = CautaColoane(read.records.first());
        EXPECT_EQ(c.layout, 0) << r.file;
        ValueNotes notes;
        const ContactValues v = csvValues(c, read.records[r.contact], &notes);
        for (const auto& [k, value] : r.values)
            EXPECT_EQ(s(v[size_t(k)]), value) << r.file << " contact " << r.contact << " C" << k;
        // A row with empty notes is a check as well: nothing of that contact may be reported as
        // refused or left over.
        EXPECT_EQ(notes, r.notes) << r.file << " contact " << r.contact;
        const CarriedColumns carried = c.carried();
        // Carried columns depend on the header, not on the contact: the second one of
        // semicolons_windows1250.csv has an empty C5, yet C5 counts as carried. An overwrite
        // relies on this to tell an empty value from a column the file lacks.
        for (int k : {0, 4, 5, 6, 19})
            EXPECT_TRUE(carried[size_t(k)]) << r.file << " C" << k;
    }
}

TEST(CsvFlavour, HeaderAndLineFieldsAndPositions)
{
    // Header and contact line are counted apart because flavour 1 writes 92 names but 86 values.
    // In its row, "" is a field left bare and "\"\"" an empty value written with quotes, so the
    // two must not be swapped.
    const struct {
        int flavour, header, line;
        std::vector<std::pair<int, const char*>> at;  // field (from 1) of the contact line
    } rows[] = {
        {1, 92, 86, {{2, "\"Ion\""}, {3, "\"Vasile\""}, {4, "\"Popescu\""}, {6, "\"v1\""}, {9, ""},
                     {31, "\"v10\""}, {35, ""}, {40, "\"v9\""}, {58, "\"v4\""}, {78, ""}, {86, "\"\""}}},
        {2, 29, 29, {{1, "Ion"}, {2, "Popescu"}, {4, "Popescu Ion Vasile"}, {14, "v6"}, {25, "v1"}, {29, "v19"}}},
        {3, 53, 53, {{1, "Popescu Ion Vasile"}, {4, "Popescu"}, {26, "v19"}, {27, "* My Contacts"},
                     {29, "v11 ::: v14"}, {35, "v12 ::: v15"}, {39, "v6 ::: v9 ::: v13 ::: v16"},
                     {41, "v5 ::: v8"}, {42, "Work Fax"}, {45, "v1"}, {48, "v2"}}},
        {4, 56, 56, {{2, "\"Ion\""}, {4, "\"Popescu\""}, {7, "\"v1\""}, {13, "\"v19\""}, {28, "\"v13\""},
                     {44, "\"v4\""}, {56, "\"\""}}},
    };
    for (const auto& r : rows) {
        const QStringList header = splitCsvLine(csvHeaderLine(r.flavour));
        EXPECT_EQ(header.size(), r.header) << r.flavour;
        EXPECT_EQ(csvHeaderFields(r.flavour), r.header);
        const QString line = csvContactLine(r.flavour, everyColumn());
        // A plain split keeps the quotes, so the layout's quoting is checked along with the
        // positions. It works because no value of everyColumn() holds a comma. Past the end
        // raw.value() gives an empty string, so the size check above is what catches a short line.
        const QStringList raw = line.split(QLatin1Char(','));
        EXPECT_EQ(raw.size(), r.line) << r.flavour << " " << s(line);
        for (const auto& [position, text] : r.at)
            EXPECT_EQ(s(raw.value(position - 1)), text) << "flavour " << r.flavour << " field " << position;
    }
    EXPECT_TRUE(csvHeaderLine(1).startsWith("\"Title\",\"First Name\""));
    EXPECT_TRUE(csvHeaderLine(4).endsWith(",\"Business country/region\",\"\""));
    EXPECT_TRUE(csvHeaderLine(2).startsWith("First Name,Last Name,Middle Name,Name,"));
}

TEST(CsvFlavour, ValuesThatNeedQuotesAreQuotedInEveryFlavour)
{
    ContactValues v;
    v[0] = "Pop Ana";
    v[1] = "Acme, Inc.";
    v[19] = "say \"hi\"\nbye";
    for (int f = 1; f <= 4; ++f) {
        const QString text = csvHeaderLine(f) + "\r\n" + csvContactLine(f, v) + "\r\n";
        // The note holds a line break and the company a comma: lost quotes would give a third
        // record or an extra field, which the two size checks catch.
        const CsvRecords r = splitCsvRecords(text);
        ASSERT_EQ(r.records.size(), 2) << f;
        const CsvColumns c = CautaColoane(r.records[0]);
        const ContactValues back = csvValues(c, r.records[1]);
        EXPECT_EQ(back[1], "Acme, Inc.") << f;
        EXPECT_EQ(r.records[1].size(), csvContactFields(f)) << f;
        // Flavour 1 does not carry C19, so there is no note to compare.
        if (f != 1) {
            EXPECT_EQ(back[19], "say \"hi\"\nbye") << f;
        }
    }
}

TEST(CsvMultiValue, FlavourThreeJoinsAndCutsAtTheSeparator)
{
    ContactValues v;
    v[0] = "Pop";
    v[9] = "0722";
    v[16] = "0733";
    // Index 38 is field 39 of the table above, which joins C6, C9, C13 and C16. The empty C6 and
    // C13 leave no gap, so a reader puts 0722 in C6, not back in C9. With all four empty the field
    // is empty too, without a stray separator.
    QStringList fields = splitCsvLine(csvContactLine(3, v));
    EXPECT_EQ(fields[38], "0722 ::: 0733");
    EXPECT_EQ(fields[37], "Mobile");
    v[9].clear();
    v[16].clear();
    EXPECT_EQ(splitCsvLine(csvContactLine(3, v))[38], "");

    const CsvColumns c = CautaColoane(splitCsvLine(csvHeaderLine(3)));
    // An empty contact gives a line with the right number of fields, ready to be overwritten. The
    // five values in field 38 meet four columns: "a" goes to C6 without its leading blank, "d" to
    // C16, and "e" has no place. A single value in field 28 fills C11 and leaves C14 empty.
    fields = splitCsvLine(csvContactLine(3, ContactValues{}));
    fields[38] = " a ::: b ::: c ::: d ::: e";
    fields[28] = "only";
    const ContactValues back = csvValues(c, fields);
    EXPECT_EQ(back[6], "a");
    EXPECT_EQ(back[16], "d") << "what follows the last column is dropped";
    EXPECT_EQ(back[11], "only");
    EXPECT_EQ(back[14], "");
}

TEST(CsvDecoding, BomUtf16AndEightBit)
{
    const QString text = QStringLiteral("Name\r\nȘtefan Țară\r\n");
    // The mark and the loop below write the low byte first, which is little-endian UTF-16.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : text)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    TextEncoding found;
    EXPECT_EQ(decodeText(text.toUtf8()), text);
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" + text.toUtf8(), &found), text);
    EXPECT_EQ(found, TextEncoding::Utf8);
    EXPECT_EQ(decodeText(utf16, &found), text);
    EXPECT_EQ(found, TextEncoding::Utf16LE);
    // These bytes are not valid UTF-8, so the text is read as windows-1250, which has s and t with
    // a cedilla but no comma-below forms; hence the cedillas expected. The literal is split
    // because the "a" after \xDE would be taken as another hex digit.
    const QByteArray cp1250("Name\r\n\xAA" "tefan \xDE" "ar\xE3\r\n");
    EXPECT_EQ(decodeText(cp1250, &found), QStringLiteral("Name\r\nŞtefan Ţară\r\n"));
    EXPECT_EQ(found, TextEncoding::Windows1250);
    // Without a mark, the zero bytes of ASCII text show the order; other
    // text with zero bytes is no UTF-16.
    QByteArray be, le;
    for (const QChar c : text) {
        be += char(c.unicode() >> 8), be += char(c.unicode() & 0xFF);
        le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
    }
    EXPECT_EQ(decodeText("\xFE\xFF" + be, &found), text);
    EXPECT_EQ(found, TextEncoding::Utf16BE);
    EXPECT_EQ(decodeText(be, &found), text);
    EXPECT_EQ(found, TextEncoding::Utf16BE);
    EXPECT_EQ(decodeText(le, &found), text);
    EXPECT_EQ(found, TextEncoding::Utf16LE);
    // The length is given because the text holds zero bytes. They stand at indexes 1, 2 and 7, odd
    // and even mixed, so they point to neither byte order.
    decodeText(QByteArray("a\0\0b\x01\x02z\0y", 9), &found);
    EXPECT_EQ(found, TextEncoding::Utf8);
    EXPECT_EQ(encodeWindows1250(QStringLiteral("Ştefan ară")), QByteArray("\xAA" "tefan ar\xE3"));
    // CRLF, CR and LF each end one line, and the end after "d" opens no empty fifth one.
    EXPECT_EQ(splitLines("a\r\nb\rc\nd\r\n"), (QStringList{"a", "b", "c", "d"}));
}

TEST(CsvImportNumbers, Verificanumarimport)
{
    // A leading "+" becomes "00"; a later one is dropped, so "++5" gives "005" and "7+1" gives
    // "71". Blanks and brackets go while hyphens stay, and a text without a usable character ends
    // up empty.
    const std::pair<const char*, const char*> rows[] = {
        {"+7", "007"}, {"7+1", "71"}, {"(0)P,#*", "0P,#*"}, {"++5", "005"}, {"", ""},
        {"+40 (21) 311-22-33", "004021311-22-33"}, {"abc", ""}};
    for (const auto& [in, out] : rows)
        EXPECT_EQ(verificanumarimport(in), out) << in;
}

TEST(CsvRoundTrip, EveryCarriedColumnComesBack)
{
    // All columns are filled on purpose: flavour 3 closes gaps in its joined values, so a contact
    // with an empty C6 and a filled C9 would not come back the same.
    const ContactValues v = everyColumn();
    for (int f = 1; f <= 4; ++f) {
        const QString text = csvHeaderLine(f) + "\r\n" + csvContactLine(f, v) + "\r\n";
        const CsvRecords r = splitCsvRecords(decodeText(text.toUtf8()));
        const CsvColumns c = CautaColoane(r.records[0]);
        const CarriedColumns carried = c.carried();
        const ContactValues back = csvValues(c, r.records[1]);
        // Where a flavour stores the parts of the name apart, Ion, Vasile and Popescu have to be
        // put together again as "Popescu Ion Vasile".
        EXPECT_EQ(back[0], v[0]) << "flavour " << f << ": the name joined family first";
        EXPECT_FALSE(carried[18]) << f;
        for (int k = 1; k < kExchangedColumns; ++k)
            if (carried[size_t(k)]) {
                EXPECT_EQ(s(back[size_t(k)]), s(v[size_t(k)])) << "flavour " << f << " C" << k;
            }
    }
    // The loop above skips whatever is not carried, so a column wrongly missing from carried()
    // would pass unnoticed there. These lists pin down what flavour 1 lacks and that flavour 3 has
    // C0 to C17.
    const CarriedColumns f1 = CautaColoane(splitCsvLine(csvHeaderLine(1))).carried();
    for (int k : {13, 14, 16, 19})
        EXPECT_FALSE(f1[size_t(k)]) << "flavour 1 does not carry C" << k;
    const CarriedColumns f3 = CautaColoane(splitCsvLine(csvHeaderLine(3))).carried();
    for (int k = 0; k < 18; ++k)
        EXPECT_TRUE(f3[size_t(k)]) << "flavour 3 carries C" << k;
}

TEST(ClipboardLines, CutAndWritten)
{
    ContactValues v;
    v[0] = "Ana";
    v[19] = "note\twith tab\r\nand break";
    // Twenty values take 19 tabs, so the empty C1 to C18 leave the tabs side by side. A tab or
    // break inside a value would shift the columns or end the line; each such character becomes a
    // blank, CRLF two of them, and the original note does not come back.
    EXPECT_EQ(clipboardLine(v), QString("Ana") + QString(19, '\t') + "note with tab  and break");
    EXPECT_EQ(clipboardValues(clipboardLine(v))[19], "note with tab  and break");
    // What follows the last tab goes to C19, however few tabs there are: "Acme" lands there and
    // not in C1, and a line without tabs is all note.
    const ContactValues two = clipboardValues("Ana\tAcme");
    EXPECT_EQ(two[0], "Ana");
    EXPECT_EQ(two[1], "");
    EXPECT_EQ(two[19], "Acme");
    EXPECT_EQ(clipboardValues("alone")[19], "alone");
    QString many;
    // Each number is followed by a tab, so "19" stands between the nineteenth and the twentieth
    // and fills C19, while 20 and 21 are left out.
    for (int k = 0; k < 22; ++k)
        many += QString::number(k) + "\t";
    const ContactValues cut = clipboardValues(many);
    EXPECT_EQ(cut[19], "19") << "what follows the twentieth tab is dropped";
}
