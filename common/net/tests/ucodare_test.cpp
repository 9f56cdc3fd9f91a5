/*
 * Checks the scrambler layer by layer: character codes alone, the keyed substitution with its
 * noise, then whole messages. The noise is random, so the tests compare decoded texts and bounds
 * on the counts, not fixed scrambled strings. Damaged input and invalid keys must end in the
 * failure marker or an empty text.
 */
#include "ucodare.h"

#include <gtest/gtest.h>

using namespace vandrel::net;

namespace {

// Sixteen different letters and digits, the shortest valid key. Neither z, Z, y nor Y is in it, so
// the tests can add these as noise.
const QString kKey = QStringLiteral("A1b2C3d4E5f6G7h8");

bool onlyLettersAndDigits(const QString& s)
{
    for (QChar c : s)
        if (!(c.isDigit() || (c.unicode() < 128 && c.isLetter())))
            return false;
    return true;
}

}  // namespace

TEST(Scrambler, CharCodes)
{
    EXPECT_EQ(EncodeCharCodes("abc"), "UC3#97#98#99#");
    EXPECT_EQ(EncodeCharCodes(""), "");
    EXPECT_EQ(DecodeCharCodes("UC3#97#98#99#"), "abc");
    EXPECT_EQ(DecodeCharCodes("UC1#355#"), QString(QChar(0x163)));  // ţ
    // Reading stops after the announced number of codes; what follows is ignored.
    EXPECT_EQ(DecodeCharCodes("UC1#97#trailing"), "a");

    // A text without the "UC" opening passes unchanged, which also lets the failure marker
    // through. Once a text opens with "UC", an error in it gives an empty text, not the part read
    // so far.
    struct Case {
        const char* name;
        QString in;
        QString out;
    } cases[] = {
        {"not a code text", "hello", "hello"},
        {"failure marker passes", kScrambleFailure, kScrambleFailure},
        {"fewer codes than announced", "UC2#97#", ""},
        {"count not a number", "UCx#97#", ""},
        {"code not a number", "UC1#9a#", ""},
        {"count without #", "UC3", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeCharCodes(c.in), c.out) << c.name;
}

// Two encodings of one text differ only by their noise, and both must decode to it. The samples
// hold "#", brackets and line breaks, which have a meaning in the protocol.
TEST(Scrambler, RoundTripsAnyTextWithFreshNoise)
{
    const QString texts[] = {
        "^C_Autentificare_ClientVandrel_[1]admin[2]0123456789ABCDEF0123456789ABCDEF[3]123[4]",
        QString::fromUtf8("Ștefan țară ăî — 電話 ☎"),
        "a#b[1]c,d\r\n",
        "x",
    };
    for (const QString& t : texts) {
        const QString one = EncodeMessage(t, kKey);
        const QString two = EncodeMessage(t, kKey);
        EXPECT_NE(one, two) << t.toStdString();
        EXPECT_EQ(DecodeMessage(one, kKey), t);
        EXPECT_EQ(DecodeMessage(two, kKey), t);
        EXPECT_TRUE(onlyLettersAndDigits(one));
        EXPECT_FALSE(one.contains('#'));
    }
}

TEST(Scrambler, SymbolAndNoiseCounts)
{
    const QString code = EncodeCharCodes("hello, world");
    const qsizetype m = code.size();
    for (int i = 0; i < 50; ++i) {
        const QString s = ScrambleWithKey(code, kKey, 0, 5);
        qsizetype symbols = 0;
        for (QChar c : s)
            symbols += kKey.contains(c) ? 1 : 0;
        const qsizetype noise = s.size() - symbols;
        // The key's characters never occur as noise, so counting them finds the symbols: two for
        // each character of the code text.
        EXPECT_EQ(symbols, 2 * m);
        EXPECT_GE(noise, 1);
        // At most 5 characters in front and 4 after each of the 2m symbols, which makes 5 + 8m.
        EXPECT_LE(noise, 5 + 8 * m);
        // The message opens with 1 to 5 noise characters.
        qsizetype lead = 0;
        while (lead < s.size() && !kKey.contains(s[lead]))
            ++lead;
        EXPECT_GE(lead, 1);
        EXPECT_LE(lead, 5);
    }
    // lo and hi are swapped and clamped.
    const QString wide = ScrambleWithKey(code, kKey, 5, 0);
    EXPECT_EQ(UnscrambleWithKey(wide, kKey), code);
    EXPECT_EQ(UnscrambleWithKey(ScrambleWithKey(code, kKey, -3, 500), kKey), code);
}

TEST(Scrambler, DamageAndNoise)
{
    const QString s = EncodeMessage("abc", kKey);
    qsizetype firstSymbol = 0;
    while (!kKey.contains(s[firstSymbol]))
        ++firstSymbol;
    QString missing = s;
    // With one symbol lost, an odd number is left and the pairs no longer work out.
    missing.remove(firstSymbol, 1);
    EXPECT_EQ(UnscrambleWithKey(missing, kKey), kScrambleFailure);
    EXPECT_EQ(DecodeMessage(missing, kKey), kScrambleFailure);

    // Extra characters outside the key are skipped wherever they stand, so the text still decodes.
    QString noisy = s;
    noisy.insert(0, "zzZZ");
    noisy.insert(noisy.size() / 2, "Zz");
    noisy.append("yY");
    EXPECT_EQ(DecodeMessage(noisy, kKey), "abc");

    // The empty text: noise only, which decodes to the empty text.
    const QString empty = EncodeMessage("", kKey);
    EXPECT_GE(empty.size(), 1);
    EXPECT_LE(empty.size(), 5);
    EXPECT_EQ(DecodeMessage(empty, kKey), "");
}

// An invalid key gives an empty text when scrambling and the failure marker when unscrambling.
TEST(Scrambler, InvalidKeys)
{
    const QString keys[] = {
        "A1b2C3d4E5f6G7h",   // 15 characters
        "A1b2C3d4E5f6G7hA",  // one twice
        "A1b2C3d4E5f6G7h#",  // not a letter or digit
    };
    for (const QString& key : keys) {
        EXPECT_FALSE(IsValidScrambleKey(key)) << key.toStdString();
        EXPECT_EQ(ScrambleWithKey("UC1#97#", key, 0, 5), "");
        EXPECT_EQ(UnscrambleWithKey("abcd", key), kScrambleFailure);
    }
    EXPECT_TRUE(IsValidScrambleKey(kKey));
    // Another installation's key does not read the message.
    EXPECT_NE(DecodeMessage(EncodeMessage("abc", kKey), "Z9y8X7w6V5u4T3s2"), "abc");
}

// Drawing all eight characters must give a permutation of the pool, so sorting restores it.
TEST(Scrambler, PickRandomCharsDrawsWithoutRepetition)
{
    const QString pool = "abcdefgh";
    const QString picked = PickRandomChars(pool, 8);
    QString sorted = picked;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, pool);
    EXPECT_EQ(PickRandomChars(pool, 0), "");
}
