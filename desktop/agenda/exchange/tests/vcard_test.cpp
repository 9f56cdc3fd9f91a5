// vCards: the golden card of each flavour with and without the ASCII
// option, the writer's mends (escapes, quoted-printable, folding, UTC
// revision, file names), the reader's cases and round trips.

#include "text_codec.h"
#include "vcard_contacts.h"
#include "vcard_line.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vandrel::desktop::exchange;

namespace {

// Comparing as `std::string` lets a failed check print readable text.
std::string s(const QString& q) { return q.toStdString(); }

ContactValues plainContact()
{
    ContactValues v;
    // Most values name their own column, so a line such as "TEL;WORK;FAX:c10" shows where it came
    // from. The four-word name shows the split: first word, second word, then all the rest
    // together.
    for (int k = 1; k < kExchangedColumns; ++k)
        v[size_t(k)] = QStringLiteral("c%1").arg(k);
    v[0] = "Popescu Ion Vasile Marin";
    v[1] = "Acme";
    v[2] = "Sales";
    v[3] = "Boss";
    return v;
}

// A fixed UTC moment keeps the REV line the same on every run; the single-digit hour, minute and
// second check the zero padding.
const QDateTime kRev(QDate(2025, 2, 1), QTime(9, 5, 7), QTimeZone::utc());

QString card(int flavour, bool ascii, const ContactValues& v = plainContact())
{
    return CreeazaVCard(v, flavour, ascii, kRev).join("\n");
}

}  // namespace

TEST(VCardGolden, EachFlavourWithAndWithoutAscii)
{
    const QString head = "BEGIN:VCARD\nVERSION:2.1\nPRODID:-// Vandrel // //\n";
    const QString tail = "REV:20250201T090507Z\nEND:VCARD";
    // Shared by both flavour 1 rows, since phone lines carry no charset in either mode.
    const QString f1Phones = "TEL;WORK;VOICE:c5\nTEL;CELL;VOICE:c6\nTEL;WORK;VOICE:c8\nTEL;ISDN;VOICE:c9\n"
                             "TEL;WORK;FAX:c10\nTEL;HOME;VOICE:c12\nTEL;CAR;VOICE:c13\nTEL;HOME;VOICE:c15\n"
                             "TEL;CALLBACK;VOICE:c16\nTEL;HOME;FAX:c17\n";
    // The flavours differ in what they leave out: flavour 1 has no c14, flavour 2 keeps only c4,
    // c5, c6, c10, c12, c17 and c19 beyond the name, company and title, and none writes c18. The
    // two empty parts at the end of N are also pinned: present in flavours 3 and 4 and in flavour
    // 2 with ASCII, absent elsewhere.
    const struct {
        int flavour;
        bool ascii;
        QString text;
    } rows[] = {
        {1, true,
         head + "N:Popescu;Ion;Vasile Marin\nFN:Popescu Ion Vasile Marin\nORG:Acme;Sales\nTITLE:Boss\n" + f1Phones +
             "EMAIL;PREF;INTERNET:c4\nEMAIL;INTERNET:c7\nEMAIL;INTERNET:c11\nNOTE:c19\n" + tail},
        {1, false,
         head + "N;CHARSET=utf-8:Popescu;Ion;Vasile Marin\nFN;CHARSET=utf-8:Popescu Ion Vasile Marin\n"
                "ORG;CHARSET=utf-8:Acme;Sales\nTITLE;CHARSET=utf-8:Boss\n" + f1Phones +
             "EMAIL;PREF;INTERNET;CHARSET=utf-8:c4\nEMAIL;INTERNET;CHARSET=utf-8:c7\n"
             "EMAIL;INTERNET;CHARSET=utf-8:c11\nNOTE;INTERNET;CHARSET=utf-8:c19\n" + tail},
        {2, true,
         head + "N:Popescu;Ion;Vasile Marin;;\nFN:Popescu Ion Vasile Marin\nORG:Acme;Sales\nTITLE:Boss\n"
                "TEL;WORK;VOICE:c5\nTEL;CELL;VOICE:c6\nTEL;WORK;FAX:c10\nTEL;HOME;VOICE:c12\nTEL;HOME;FAX:c17\n"
                "EMAIL;PREF;INTERNET:c4\nNOTE:c19\n" + tail},
        {2, false,
         head + "N;CHARSET=utf-8:Popescu;Ion;Vasile Marin\nFN;CHARSET=utf-8:Popescu Ion Vasile Marin\n"
                "ORG;CHARSET=utf-8:Acme;Sales\nTITLE;CHARSET=utf-8:Boss\n"
                "TEL;WORK;VOICE:c5\nTEL;CELL;VOICE:c6\nTEL;WORK;FAX:c10\nTEL;HOME;VOICE:c12\nTEL;HOME;FAX:c17\n"
                "EMAIL;PREF;INTERNET;CHARSET=utf-8:c4\nNOTE;INTERNET;CHARSET=utf-8:c19\n" + tail},
        {3, true,
         "BEGIN:VCARD\nVERSION:3.0\nPRODID:-// Vandrel // //\nN:Popescu;Ion;Vasile Marin;;\n"
         "FN:Popescu Ion Vasile Marin\nORG:Acme;Sales\nTITLE:Boss\n"
         "TEL;TYPE=WORK;TYPE=VOICE;TYPE=PREF:c5\nTEL;TYPE=CELL;TYPE=VOICE;TYPE=PREF:c6\n"
         "TEL;TYPE=WORK;TYPE=VOICE:c8\nTEL;TYPE=CELL;TYPE=VOICE:c9\nTEL;TYPE=WORK;TYPE=FAX;TYPE=PREF:c10\n"
         "TEL;TYPE=HOME;TYPE=VOICE:c12\nTEL;TYPE=CELL;TYPE=VOICE:c13\nTEL;TYPE=HOME;TYPE=VOICE:c15\n"
         "TEL;TYPE=CELL;TYPE=VOICE:c16\nTEL;TYPE=HOME;TYPE=FAX:c17\n"
         "EMAIL;TYPE=INTERNET;TYPE=WORK;TYPE=PREF:c4\nEMAIL;TYPE=INTERNET;TYPE=WORK:c7\n"
         "EMAIL;TYPE=INTERNET;TYPE=HOME:c11\nEMAIL;TYPE=INTERNET;TYPE=HOME:c14\nNOTE:c19\n" + tail},
        {4, true,
         head + "N:Popescu;Ion;Vasile Marin;;\nFN:Popescu Ion Vasile Marin\nORG:Acme;Sales\nTITLE:Boss\n"
                "TEL;WORK:c5\nTEL;CELL;WORK:c6\nTEL;WORK:c8\nTEL;CELL;WORK:c9\nTEL;FAX;WORK:c10\nTEL;HOME:c12\n"
                "TEL;CELL;HOME:c13\nTEL;HOME:c15\nTEL;CELL;HOME:c16\nTEL;FAX;HOME:c17\n"
                "EMAIL;WORK;PREF;INTERNET:c4\nEMAIL;WORK;INTERNET:c7\nEMAIL;HOME;INTERNET:c11\n"
                "EMAIL;HOME;INTERNET:c14\nNOTE:c19\n" + tail},
    };
    for (const auto& r : rows)
        EXPECT_EQ(s(card(r.flavour, r.ascii)), s(r.text)) << "flavour " << r.flavour << " ascii " << r.ascii;
    // Flavours 3 and 4 give the same card with or without the ASCII option, so the table holds one
    // row for each.
    EXPECT_EQ(card(3, false), card(3, true));
    EXPECT_EQ(card(4, false), card(4, true));
}

TEST(VCardWriter, NamesAndFileNames)
{
    ContactValues v;
    v[0] = "Ion";
    QString display;
    const QStringList lines = CreeazaVCard(v, 1, true, kRev, &display);
    EXPECT_EQ(lines[3], "N:Ion;;");
    EXPECT_EQ(lines[4], "FN:Ion ");
    EXPECT_EQ(lines[5], "ORG:;");
    EXPECT_EQ(display, "Ion ");
    EXPECT_EQ(CreeazaVCard(v, 4, true, kRev)[3], "N:Ion;;;;");
    v[0].clear();
    CreeazaVCard(v, 1, true, kRev, &display);
    // Even without a name the display text is one space, not an empty string.
    EXPECT_EQ(display, " ");

    // Each forbidden character becomes its own underscore, so neighbours such as ?" leave two.
    EXPECT_EQ(vcardFileName("a/b\\c:d*e?\"f\"<g>|h"), "a_b_c_d_e__f__g__h");
    // Windows reserves "con" as a device name, whatever its case, hence the prefix.
    EXPECT_EQ(vcardFileName("con"), "_con");
    // The set carries the names already given from call to call. The third name differs from the
    // first by case alone and still gets a number, because some file systems would treat the two
    // as one file.
    QSet<QString> taken;
    EXPECT_EQ(uniqueFileName("Ion ", ".vcf", taken), "Ion .vcf");
    EXPECT_EQ(uniqueFileName("Ion ", ".vcf", taken), "Ion  (2).vcf");
    EXPECT_EQ(uniqueFileName("ion ", ".vcf", taken), "ion  (3).vcf");
}

TEST(VCardWriter, EscapesQuotedPrintableFoldingAndUtc)
{
    ContactValues v;
    v[0] = "Ana";
    v[1] = "A;B, Inc";
    v[19] = "line one\r\nline two";
    const QStringList v3 = CreeazaVCard(v, 3, false, kRev);
    // Flavour 3 escapes both the semicolon and the comma and writes a line break as a backslash
    // and an n. Flavour 4, checked next, escapes the semicolon but leaves the comma, and turns to
    // quoted-printable for the line break.
    EXPECT_TRUE(v3.contains("ORG:A\\;B\\, Inc;")) << s(v3.join("|"));
    EXPECT_TRUE(v3.contains("NOTE:line one\\nline two"));

    const QStringList v21 = CreeazaVCard(v, 4, false, kRev);
    EXPECT_TRUE(v21.contains("ORG:A\\;B, Inc;"));
    EXPECT_TRUE(v21.contains("NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:line one=0D=0Aline two"));
    v[0] = QStringLiteral("Ștefan");
    // =C8=98 is the UTF-8 form of Ș. The trailing space must be written as =20, since
    // quoted-printable does not keep a bare space at the end of a line.
    EXPECT_TRUE(CreeazaVCard(v, 1, false, kRev).contains(
        "FN;CHARSET=utf-8;ENCODING=QUOTED-PRINTABLE:=C8=98tefan=20")) << s(CreeazaVCard(v, 1, false, kRev).join("|"));

    v[19] = QString(200, 'x');
    for (int f : {3, 4}) {
        const QStringList lines = CreeazaVCard(v, f, false, kRev);
        // The limit is measured in UTF-8 bytes, not characters. Reading the folded card back shows
        // that the folds add nothing to the 200 characters.
        for (const QString& l : lines)
            EXPECT_LE(l.toUtf8().size(), 75) << f;
        const QVector<ContactValues> back = readVCards((lines.join("\r\n") + "\r\n").toUtf8());
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back[0][19], v[19]) << f;
    }
    // Each ă takes two bytes, written as six characters (=C4=83), so the note needs 540 characters
    // and has to be broken over several lines of at most 76.
    v[19] = QString(90, QChar(0x0103));
    const QStringList qp = CreeazaVCard(v, 1, false, kRev);
    for (const QString& l : qp)
        EXPECT_LE(l.size(), 76);
    EXPECT_EQ(readVCards((qp.join("\r\n") + "\r\n").toUtf8())[0][19], v[19]);

    // The zone is one hour ahead of UTC, so 09:05:07 there must be written as 08:05:07Z.
    const QDateTime local(QDate(2025, 2, 1), QTime(9, 5, 7), QTimeZone(3600));
    EXPECT_TRUE(CreeazaVCard(v, 3, false, local).contains("REV:20250201T080507Z"));
}

TEST(VCardReader, Cases)
{
    const struct {
        const char* name;
        // Raw bytes, as some cards are not UTF-8. Literals such as "\xDE" "ar" are split because a
        // hex escape would otherwise swallow the following "a" as another digit.
        QByteArray file;
        int cards;
        // An expected "" is a check too: the slot must stay empty. In "empty_line_takes_its_slot"
        // the blank mobile takes C6, so 9 lands in C9; in "broken_base64_refused" the second value
        // decodes to the byte FF, which is not valid UTF-8.
        std::vector<std::pair<int, QString>> values;  // of the last card
    } rows[] = {
        {"three_cards", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARD\nBEGIN:VCARD\nFN:C\nEND:VCARD\n",
         3, {{0, "C"}}},
        {"missing_end", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\nTITLE:t\n", 2, {{0, "B"}, {3, "t"}}},
        {"begin_ends_unfinished", "BEGIN:VCARD\nFN:A\nBEGIN:VCARD\nFN:B\nEND:VCARD\n", 2, {{0, "B"}}},
        {"folding", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ana\r\nNOTE:one \r\n two\r\n\tthree\r\nEND:VCARD\r\n", 1,
         {{19, "one twothree"}}},
        {"soft_break", "BEGIN:VCARD\nFN:A\nNOTE;ENCODING=QUOTED-PRINTABLE:first=0D=0A=\nsecond\nEND:VCARD\n", 1,
         {{19, "first\r\nsecond"}}},
        {"iso_8859_2", QByteArray("BEGIN:VCARD\nFN;CHARSET=ISO-8859-2;ENCODING=QUOTED-PRINTABLE:=AAtefan\n"
                                  "ORG;CHARSET=ISO-8859-2:\xDE" "ar\xE3\nEND:VCARD\n"),
         1, {{0, QString(QChar(0x015E)) + "tefan"}, {1, QStringLiteral("Ţară")}}},
        {"escapes", "BEGIN:VCARD\nVERSION:3.0\nFN:A\\, B\nORG:X\\;Y;Dept\\\\1\nNOTE:a\\nb\\;c\\,d\nEND:VCARD\n", 1,
         {{0, "A, B"}, {1, "X;Y"}, {2, "Dept\\1"}, {19, "a\nb;c,d"}}},
        {"groups_and_lower_case", "begin:vcard\nitem1.tel;type=cell:0722\nitem1.X-ABLabel:mobile\nfn:a\nend:vcard\n",
         1, {{0, "a"}, {6, "0722"}}},
        {"type_list", "BEGIN:VCARD\nFN:A\nTEL;TYPE=WORK,VOICE:1\nTEL;TYPE=HOME,FAX:2\nTEL;TYPE=\"WORK,FAX\":3\nEND:VCARD\n",
         1, {{5, "1"}, {17, "2"}, {10, "3"}}},
        {"bare_tels_fill_the_voice_columns", "BEGIN:VCARD\nFN:A\nTEL:1\nTEL;TYPE=WORK:2\nTEL:3\nEND:VCARD\n", 1,
         {{5, "2"}, {8, "1"}, {12, "3"}}},
        {"email_types_choose_the_columns",
         "BEGIN:VCARD\nFN:A\nEMAIL;TYPE=HOME:h\nEMAIL:x\nEMAIL;TYPE=INTERNET,WORK:w\nEMAIL;HOME;PREF:p\nEND:VCARD\n",
         1, {{4, "w"}, {7, "x"}, {11, "p"}, {14, "h"}}},
        {"base64_text", "BEGIN:VCARD\nVERSION:3.0\nFN;ENCODING=b:" + QByteArray("Ștefan").toBase64() +
                            "\nNOTE;ENCODING=BASE64;CHARSET=ISO-8859-2:" + QByteArray("\xAA" "a").toBase64() +
                            "\nEND:VCARD\n",
         1, {{0, QStringLiteral("Ștefan")}, {19, QString(QChar(0x015E)) + "a"}}},
        {"broken_base64_refused", "BEGIN:VCARD\nFN:A\nTITLE;ENCODING=b:not*base64!\nEMAIL;ENCODING=b:/w==\nEND:VCARD\n",
         1, {{3, ""}, {4, ""}}},
        {"fourth_email_in_c14", "BEGIN:VCARD\nFN:A\nEMAIL:1\nEMAIL:2\nEMAIL:3\nEMAIL:4\nEMAIL:5\nEND:VCARD\n", 1,
         {{4, "1"}, {7, "2"}, {11, "3"}, {14, "4"}}},
        {"empty_line_takes_its_slot", "BEGIN:VCARD\nFN:A\nTEL;CELL:\nTEL;CELL:9\nEND:VCARD\n", 1,
         {{6, ""}, {9, "9"}}},
        {"five_mobiles", "BEGIN:VCARD\nFN:A\nTEL;CELL:1\nTEL;CELL:2\nTEL;CELL:3\nTEL;CELL:4\nTEL;CELL:5\nEND:VCARD\n",
         1, {{6, "1"}, {9, "2"}, {13, "3"}, {16, "4"}}},
        {"name_from_n", "BEGIN:VCARD\nN:Pop;Ana;Maria;;\nEND:VCARD\n", 1, {{0, "Pop Ana Maria"}}},
        {"name_from_two_parts", "BEGIN:VCARD\nN:Pop;Ana\nEND:VCARD\n", 1, {{0, "Pop Ana"}}},
        {"nickname_is_not_n", "BEGIN:VCARD\nNICKNAME:x\nFN:y\nEND:VCARD\n", 1, {{0, "y"}}},
        {"fn_trimmed", "BEGIN:VCARD\nFN:  Ion  \nEND:VCARD\n", 1, {{0, "Ion"}}},
        {"no_name", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nTITLE:t\nEND:VCARD\n", 2, {{0, ""}}},
        {"note_with_parameters", "BEGIN:VCARD\nFN:A\nNOTE;INTERNET;CHARSET=utf-8:x;y\nEND:VCARD\n", 1,
         {{19, "x;y"}}},
    };
    // Types choose the column before order does. In the bare TEL case the work number 2 takes C5
    // although it comes second, and the untyped 1 and 3 go to C8 and C12. Mobiles fill C6, C9, C13
    // and C16 in turn, and a fifth finds no place.
    for (const auto& r : rows) {
        const QVector<ContactValues> cards = readVCards(r.file);
        // The count comes first and stops the test on a mismatch, because `last()` needs at least
        // one card.
        ASSERT_EQ(cards.size(), r.cards) << r.name;
        for (const auto& [k, value] : r.values)
            EXPECT_EQ(s(cards.last()[size_t(k)]), s(value)) << r.name << " C" << k;
    }
}

TEST(VCardReader, WhatACardCannotGiveIsNoted)
{
    QVector<ValueNotes> notes;
    const QVector<ContactValues> cards = readVCards(
        "BEGIN:VCARD\nFN:A\nTITLE;ENCODING=b:not*base64!\nTEL;CELL:1\nTEL;CELL:2\nTEL;CELL:3\nTEL;CELL:4\n"
        "TEL;CELL:5\nTEL;WORK;FAX:f1\nTEL;WORK;FAX:f2\nEND:VCARD\nBEGIN:VCARD\nFN:B\nEND:VCARD\n",
        &notes);
    ASSERT_EQ(cards.size(), 2);
    ASSERT_EQ(notes.size(), 2);
    // Overflow is noted under the first column of its kind: the fifth mobile counts against C6,
    // the second work fax against C10. The list has the refused value first, then the fax, then
    // the mobile, which is not the order of the lines in the card.
    EXPECT_EQ(notes[0], (ValueNotes{{ValueIssue::Refused, 3}, {ValueIssue::NoRoom, 10}, {ValueIssue::NoRoom, 6}}));
    EXPECT_EQ(cards[0][10], "f1");
    // There is one entry per card, empty when nothing was lost, so notes and cards can be matched
    // by index.
    EXPECT_TRUE(notes[1].isEmpty());

    QByteArray noise;
    // The formula yields the same bytes on every run. As 251 is prime and does not divide 7919,
    // every value from 0 to 250 turns up, line breaks and zero included.
    for (int k = 0; k < 4096; ++k)
        noise += char((k * 7919 + 13) % 251);
    EXPECT_TRUE(readVCards(noise).isEmpty()) << "random bytes hold no card";
}

TEST(VCardReader, LineEndsAndEncodingsReadAlike)
{
    const QString text = QStringLiteral("BEGIN:VCARD\nFN:Țară\nTEL;CELL:1\nEND:VCARD\n");
    // Built by hand as little-endian UTF-16: the mark FF FE, then the low byte of each character
    // before the high one, so Ț (U+021A) becomes 1A 02.
    QByteArray utf16("\xFF\xFE");
    for (const QChar c : text)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QString crlf = text;
    crlf.replace("\n", "\r\n");
    QString cr = text;
    cr.replace("\n", "\r");
    // No card names a charset, so the reader has to work out the encoding from the bytes. The last
    // form ends its lines with a bare carriage return.
    for (const QByteArray& bytes : {text.toUtf8(), "\xEF\xBB\xBF" + text.toUtf8(), utf16, crlf.toUtf8(), cr.toUtf8()}) {
        const QVector<ContactValues> cards = readVCards(bytes);
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(cards[0][0], QStringLiteral("Țară"));
        EXPECT_EQ(cards[0][6], "1");
    }
}

TEST(VCardRoundTrip, EveryColumnOfEveryFlavour)
{
    ContactValues v = plainContact();
    v[18].clear();
    // The company holds a semicolon, a comma and a backslash; a missed escape would split it into
    // C2 or change its text.
    v[1] = "Acme; Co, Ltd \\ x";
    v[19] = QStringLiteral("Notă; with, all\nkinds");
    for (int f = 1; f <= 4; ++f)
        for (bool ascii : {false, true}) {
            ContactValues in = v;
            // The ASCII pass uses a note without the ă and the line break but keeps the semicolon
            // and comma.
            if (ascii)
                in[19] = "plain; note, here";
            const QStringList lines = CreeazaVCard(in, f, ascii, kRev, nullptr, ascii);
            const QString text = lines.join("\r\n") + "\r\n";
            const QVector<ContactValues> back = readVCards(ascii ? encodeWindows1250(text) : text.toUtf8());
            ASSERT_EQ(back.size(), 1);
            // The columns each flavour can bring back, matching the golden cards: 11 for flavour
            // 2, all but C14 and C18 for flavour 1, all but C18 for the others. A column newly
            // written by a flavour has to be added here to be checked.
            const std::vector<int> carried =
                f == 2 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 10, 12, 17, 19}
                : f == 1 ? std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 19}
                         : std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 19};
            for (int k : carried)
                EXPECT_EQ(s(back[0][size_t(k)]), s(in[size_t(k)])) << "flavour " << f << " ascii " << ascii << " C" << k;
        }
}
