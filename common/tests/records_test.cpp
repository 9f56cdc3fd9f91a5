/*
 * Pins the exact texts that the record helpers write and read: bracket records, 25-digit keys,
 * password digests, ASCII conversion, dates and numbers, and the rights and options of a user. The
 * user records use the same kind of numbered markers that the first tests check. One test switches
 * the time zone of the whole process and puts it back before its checks.
 */
#include "ascii_conversion.h"
#include "bracket_record.h"
#include "date_texts.h"
#include "option_lines.h"
#include "password_hash.h"
#include "record_key.h"
#include "rights_record.h"

#include <QRegularExpression>

#include <ctime>

#include <gtest/gtest.h>

using namespace vandrel;

TEST(BracketRecord, ReadsFields)
{
    // A field runs from [n] to the first [n+1] after it, and without both markers the result is
    // empty. So field 5 of a record that ends in [5] is empty, and [3][2]x gives nothing for 2, as
    // its [3] comes too early.
    struct Case {
        const char* name;
        int n;
        QString record;
        QString expected;
    } cases[] = {
        {"first field", 1, "[1]abc[2]", "abc"},
        {"closing marker missing", 2, "[1]abc[2]", ""},
        {"beyond the last field", 5, "[1]a[2]b[3]c[4]d[5]", ""},
        {"1 is not found inside 10", 1, "[10]x[11]", ""},
        {"two-digit marker", 10, "[10]x[11]", "x"},
        {"later marker inside a field ends it", 2, "[1]a[2]b[3]c[3]", "b"},
        {"four-character marker", 12, "[12]ab[13]", "ab"},
        {"marker n+1 before marker n", 2, "[3][2]x", ""},
        {"empty field", 2, "[1]a[2][3]", ""},
        {"empty record", 1, "", ""},
        {"unicode field", 1, "[1]Ștefan[2]", "Ștefan"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(substr(c.n, c.record), c.expected) << c.name;
}

TEST(BracketRecord, WriterAlwaysClosesAndReadsBack)
{
    // Fourteen fields are closed by [15], so that even the last one has an end marker to be read
    // by.
    BracketRecord r(14);
    r.set(1, "101");
    r.setFlag(10, true);
    r.set(12, "secret");
    const QString text = r.text();
    EXPECT_TRUE(text.startsWith("[1]101[2]"));
    EXPECT_TRUE(text.endsWith("[14][15]"));
    EXPECT_EQ(substr(1, text), "101");
    EXPECT_EQ(substr(10, text), "1");
    EXPECT_EQ(substr(12, text), "secret");
    EXPECT_EQ(substr(14, text), "");
    EXPECT_TRUE(recordFlag(text, 10));
    EXPECT_FALSE(recordFlag(text, 11));
    EXPECT_EQ(recordNumber(text, 1, 7), 101);
    EXPECT_EQ(recordNumber(text, 2, 7), 7);
    EXPECT_EQ(BracketRecord({"a", "b"}).text(), "[1]a[2]b[3]");
    EXPECT_EQ(BracketRecord(0).text(), "[1]");
}

TEST(BracketRecord, CleanKeepsARecordIntact)
{
    // The marker is removed, and CR and LF become one space each, hence two before SRL.
    EXPECT_EQ(BracketRecord::clean("Ion [3] Pop\r\nSRL"), "Ion  Pop  SRL");
    // Taking out [2] leaves a new marker [1], so one pass is not enough.
    EXPECT_EQ(BracketRecord::clean("a[1[2]]b"), "ab");
    EXPECT_EQ(BracketRecord::clean("[x] and [ 1]"), "[x] and [ 1]");
    // Uncleaned, the [2] inside the first value would end it early, and field 2 would read
    // name[2]b.
    BracketRecord r{BracketRecord::clean("evil[2]name"), "b"};
    EXPECT_EQ(substr(2, r.text()), "b");
}

TEST(RecordKey, Layout)
{
    // Seventeen digits of time down to the millisecond, then four two-digit parts: 20130402 090503
    // 007 and 01 22 03 44 make 25.
    const QDateTime t(QDate(2013, 4, 2), QTime(9, 5, 3, 7));
    EXPECT_EQ(makeRecordKey(t, {1, 22, 3, 44}), "2013040209050300701220344");
    const QDateTime u(QDate(2012, 11, 5), QTime(9, 3, 7, 45));
    EXPECT_EQ(makeRecordKey(u, {7, 0, 99, 42}), "2012110509030704507009942");

    const QString key = CodRec();
    EXPECT_EQ(key.size(), 25);
    EXPECT_TRUE(QRegularExpression("^[0-9]{25}$").match(key).hasMatch()) << key.toStdString();
    EXPECT_EQ(key.left(4).toInt(), QDate::currentDate().year());
}

TEST(RecordKey, TakesTheLocalTimeToTheMillisecond)
{
    // A zone far from UTC, so that a key made in UTC stands out.
    const QByteArray zone = qgetenv("TZ");
    // qgetenv gives an empty value for an unset variable too, so this decides between restoring TZ
    // and removing it.
    const bool hadZone = qEnvironmentVariableIsSet("TZ");
    // POSIX zones count westward, so -5:30 lies five and a half hours ahead of UTC.
    qputenv("TZ", "XYZ-5:30");
    tzset();
    // The first 17 digits are the time alone. They have fixed width, so comparing the texts
    // compares the times, and the key must fall between the two.
    const QString before = makeRecordKey(QDateTime::currentDateTime(), {0, 0, 0, 0}).left(17);
    const QString key = CodRec().left(17);
    const QString after = makeRecordKey(QDateTime::currentDateTime(), {0, 0, 0, 0}).left(17);
    if (hadZone)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
    tzset();
    EXPECT_LE(before, key);
    EXPECT_LE(key, after);
}

TEST(PasswordHash, Md5OfSingleBytes)
{
    EXPECT_EQ(GetPassword(""), "D495655882F9D46F63A4F23FEACB0C09");
    EXPECT_EQ(GetPassword("abc"), "90DAD17FCFF9DC007EECF3757E79146E");
    EXPECT_NE(GetPassword("Abc"), GetPassword("abc"));
    // Every character above 127 counts as '?'.
    EXPECT_EQ(GetPassword("parolăș"), GetPassword("parol??"));
    EXPECT_EQ(GetPassword("é"), GetPassword("ș"));
}

TEST(AsciiConversion, Tables)
{
    EXPECT_EQ(ConvertToString("Ștefan Țăran", kDefaultUnicodeChars, kDefaultAsciiChars), "Stefan Taran");
    EXPECT_EQ(ConvertToString("plain", kDefaultUnicodeChars, kDefaultAsciiChars), "plain");
    // Places beyond a shorter ASCII table stay unchanged.
    EXPECT_EQ(ConvertToString("ĂȘș", kDefaultUnicodeChars, "AAI"), "AȘș");
    EXPECT_EQ(ConvertToString("", kDefaultUnicodeChars, kDefaultAsciiChars), "");
}

TEST(DateTexts, FixedFormats)
{
    const QDateTime t(QDate(2024, 1, 9), QTime(7, 4, 2));
    EXPECT_EQ(formatDateTime(t), "2024-01-09 07:04:02");
    EXPECT_EQ(parseDateTime("2024-01-09 07:04:02"), t);
    EXPECT_FALSE(parseDateTime("09.01.2024").isValid());
    EXPECT_EQ(formatNumber(1234567.891, 2, true), "1,234,567.89");
    EXPECT_EQ(formatNumber(-0.5, 1), "-0.5");
    EXPECT_EQ(formatNumber(12, 0, true), "12");
}

TEST(UserRecords, RightsAndOptionLinesReadBackWhatTheyWrite)
{
    UserRights r;
    r.desk = "2[3]01\r\n";
    r.rights = {true, false, true, false, true, false, true};
    r.smsPassword = "p";
    r.dialGsm = true;
    // The desk loses its [3], and CR and LF turn into spaces, giving 201 and two blanks. The seven
    // rights fill fields 4 to 10.
    EXPECT_EQ(r.record(), "[1]201  [2][3][4]1[5]0[6]1[7]0[8]1[9]0[10]1[11][12]p[13]0[14]1[15]");
    const UserRights back = UserRights::fromRecord(r.record());
    EXPECT_EQ(back.rights, r.rights);
    EXPECT_EQ(back.smsPassword, "p");
    EXPECT_TRUE(back.dialGsm);
    EXPECT_FALSE(back.dialCti);

    UserOptionLines o;
    o.extensions[7] = "208";
    o.labels[17] = "last";
    o.options = {true, false, true, false, true, false, true, false};
    o.numbers = {"15", "20", "30"};
    o.forward = {false, true, false};
    o.forwardNumbers = {"", "0040", ""};
    const QString text = o.text();
    EXPECT_EQ(UserOptionLines::lineCount(text), 4);
    // Eight options, three numbers, three flags and three forward numbers make 17 fields, closed
    // by [18].
    EXPECT_TRUE(text.endsWith("[14]0[15][16]0040[17][18]\r\n"));
    const UserOptionLines read = UserOptionLines::fromText(text, UserOptionLines{});
    EXPECT_EQ(read.extensions[7], "208");
    EXPECT_EQ(read.labels[17], "last");
    EXPECT_EQ(read.options, o.options);
    EXPECT_EQ(read.numbers, o.numbers);

    // Three lines ended by a line break hold no options line: the base stays.
    UserOptionLines base;
    // All true differs from the options written above, so values taken from the text by mistake
    // would show.
    base.options.fill(true);
    const QString keys = text.section("\r\n", 0, 2) + "\r\n";
    EXPECT_EQ(UserOptionLines::lineCount(keys), 3);
    EXPECT_EQ(UserOptionLines::fromText(keys, base).options, base.options);
    EXPECT_EQ(UserOptionLines::fromText(keys, base).extensions[7], "208");
}
