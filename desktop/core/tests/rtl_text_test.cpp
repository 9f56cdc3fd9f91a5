/*
 * Checks how text mixing Hebrew and Latin is rewritten for display, and how right-to-left letters
 * are detected. Each case gives one input and two results, one for a platform that orders
 * bidirectional text itself and one for drawing strictly left to right. The words are built from
 * four letters, with W1 and W2 in logical order and R1 and R2 as their reversals, so an expected
 * string shows which parts were turned.
 */
#include "rtl_text.h"

#include <gtest/gtest.h>

using namespace vandrel::desktop;

namespace {

// Hebrew letters and words of them, written in logical order.
const QString A = QString::fromUtf8("א"), B = QString::fromUtf8("ב"), G = QString::fromUtf8("ג"),
              D = QString::fromUtf8("ד");
const QString W1 = A + B, W2 = G + D;            // two Hebrew words
const QString R1 = B + A, R2 = D + G;            // the same read backwards

struct Case {
    const char* name;
    QString text;
    int mode;
    bool forced;
    QString platform;  // the platform orders bidirectional text
    QString visual;    // the text is drawn strictly left to right
};

}  // namespace

TEST(Afisare_traducere, RewritesForDisplay)
{
    // Mode 0 changes text only when forced, and then swaps runs without reversing letters. Mode 1
    // reverses Hebrew letters for visual drawing but keeps digits in order: W1 + " 2012" becomes
    // "2012 " + R1. Forcing also moves a closing mark to the front, on the platform side too. Mode
    // 2 returns its input.
    const Case cases[] = {
        {"latin text, mode 0", "Salvare: date?", 0, false, "Salvare: date?", "Salvare: date?"},
        {"latin text, mode 0 forced", "Salvare date ", 0, true, "Salvare date ", "Salvare date "},
        {"latin text, mode 1 forced", "Salvare: date?", 1, true, "Salvare: date?", "Salvare: date?"},
        {"mode 0 unforced never changes", W1 + " abc", 0, false, W1 + " abc", W1 + " abc"},
        {"mode 0 forced swaps the runs", "abc " + W1, 0, true, W1 + " abc", W1 + " abc"},
        {"two words reversed below 6", W1 + " " + W2, 1, false, W1 + " " + W2, R2 + " " + R1},
        {"two words reversed below 6, forced", W1 + " " + W2, 1, true, W1 + " " + W2, R2 + " " + R1},
        {"a year keeps its order", W1 + " 2012", 1, false, W1 + " 2012", "2012 " + R1},
        {"a time keeps its order", W1 + " 10:45", 1, false, W1 + " 10:45", "10:45 " + R1},
        {"a telephone number keeps its order", W1 + " 0721-555", 1, false, W1 + " 0721-555", "0721-555 " + R1},
        {"brackets are mirrored", W1 + " (" + W2 + ")", 1, false, W1 + " (" + W2 + ")", "(" + R2 + ") " + R1},
        {"latin then hebrew", "abc " + W1, 1, false, "abc " + W1, "abc " + R1},
        {"latin then hebrew, forced", "abc " + W1, 1, true, "abc " + W1, R1 + " abc"},
        {"end mark", W1 + " " + W2 + "?", 1, false, W1 + " " + W2 + "?", R2 + " " + R1 + "?"},
        {"end mark, forced", W1 + " " + W2 + "?", 1, true, "?" + W1 + " " + W2, "?" + R2 + " " + R1},
        {"end mark and blank, forced", W1 + ": ", 1, true, " :" + W1, " :" + R1},
        {"end mark first is not split", "?" + W1, 1, false, "?" + W1, "?" + R1},
        {"end mark first, forced", "?" + W1, 1, true, "?" + W1, R1 + "?"},
        {"a latin word ends the run", W1 + " " + W2 + " abc", 1, false, W1 + " " + W2 + " abc",
         R1 + " " + R2 + " abc"},
        {"a latin word ends the run, forced", W1 + " " + W2 + " abc", 1, true, W1 + " " + W2 + " abc",
         "abc " + R2 + " " + R1},
        {"empty", "", 1, true, "", ""},
        {"unknown mode", W1 + "?", 2, true, W1 + "?", W1 + "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Afisare_traducere(c.text, c.mode, c.forced, BidiOrdering::Platform), c.platform) << c.name;
        EXPECT_EQ(Afisare_traducere(c.text, c.mode, c.forced, BidiOrdering::Visual), c.visual) << c.name;
    }
}

// One letter anywhere in the text is enough, and Arabic counts as well as Hebrew. U+0590 is
// accepted and U+0700 refused, while Latin letters with diacritics and empty text give false.
TEST(Afisare_traducere, DetectsRightToLeftBlocks)
{
    EXPECT_TRUE(ScriereEbraica("abc " + A));
    EXPECT_TRUE(ScriereEbraica(QString(QChar(0x0590))));
    EXPECT_TRUE(ScriereEbraica(QString::fromUtf8("مرحبا")));
    EXPECT_FALSE(ScriereEbraica(QString(QChar(0x0700))));
    EXPECT_FALSE(ScriereEbraica(QString::fromUtf8("Română")));
    EXPECT_FALSE(ScriereEbraica(""));
}
