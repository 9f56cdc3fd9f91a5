#include "shared/logic/number_preparation.h"

#include <gtest/gtest.h>

using namespace vandrel::pages;

namespace {

struct Row {
    const char* name;
    QString input;
    QString dialComma;  // VerificaNumar, pause ","
    QString dialP;      // VerificaNumar, pause "p"
    QString gsmComma;   // VerificaNumarGSM, pause ","
    QString sms;        // VerificaNumarSMS
};

const Row kRows[] = {
    {"plus, brackets, extension", "+9 (12) 34-5", "0091234-5", "0091234-5", "0091234", "0091234"},
    {"blanks", "012 345", "012345", "012345", "012345", "012345"},
    {"plus behind a blank", " +9 12", "912", "912", "912", "912"},
    {"second plus", "+9+12", "00912", "00912", "00912", "00912"},
    {"p and P pauses", "555p12P3", "555,12,3", "555p12p3", "555,12,3", "555"},
    {"comma pause", "555,12", "555,12", "555p12", "555,12", "555"},
    {"keypad signs", "*21#", "*21#", "*21#", "*21#", "*21#"},
    {"word with p", "Phone 12", ",12", "p12", ",12", ""},
    {"extension then pause", "12-34,5", "12-34,5", "12-34p5", "12", "12"},
    {"empty", "", "", "", "", ""},
    {"nothing kept", "n/a", "", "", "", ""},
    {"several dashes", "1-2-3", "1-2-3", "1-2-3", "1", "1"},
    {"cut before cleaning", "+9 12,3", "00912,3", "00912p3", "00912,3", "00912"},
    {"leading dash", "-123", "-123", "-123", "", ""},
    {"letters and a plus inside", "0722+1 abc", "07221", "07221", "07221", "07221"},
};

}  // namespace

TEST(NumberPreparation, WorkedTable)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(VerificaNumar(r.input, ","), r.dialComma);
        EXPECT_EQ(VerificaNumar(r.input, "p"), r.dialP);
        EXPECT_EQ(VerificaNumarGSM(r.input, ","), r.gsmComma);
        EXPECT_EQ(VerificaNumarGSM(r.input, "p"), CutBefore(r.dialP, '-'));
        EXPECT_EQ(VerificaNumarSMS(r.input), r.sms);
    }
}

TEST(NumberPreparation, CleaningTwiceChangesNothing)
{
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        for (const char* pause : {",", "p"}) {
            const QString once = VerificaNumar(r.input, pause);
            EXPECT_EQ(VerificaNumar(once, pause), once) << pause;
            EXPECT_EQ(VerificaNumarGSM(VerificaNumarGSM(r.input, pause), pause), VerificaNumarGSM(r.input, pause));
        }
        EXPECT_EQ(VerificaNumarSMS(VerificaNumarSMS(r.input)), VerificaNumarSMS(r.input));
    }
}

TEST(NumberPreparation, NoOtherLetterSurvives)
{
    QString letters;
    for (char c = 'a'; c <= 'z'; ++c)
        letters += QString(QChar(c)) + QChar(c).toUpper();
    letters.remove('p').remove('P');
    for (const char* pause : {",", "p"}) {
        EXPECT_EQ(VerificaNumar(letters + "1", pause), "1") << pause;
        EXPECT_EQ(VerificaNumarGSM(letters + "1", pause), "1") << pause;
    }
    EXPECT_EQ(VerificaNumarSMS(letters + "1"), "1");
}
