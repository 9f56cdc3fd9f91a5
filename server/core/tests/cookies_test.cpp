#include "cookies.h"
#include "user_session.h"

#include <gtest/gtest.h>

namespace cookies = vandrel::core::cookies;
using vandrel::core::TIWUserSession;

TEST(Cookies, NamesCarryThePortAndLifetimes)
{
    EXPECT_EQ(cookies::fullName(cookies::kLanguage, 8080), "Trovel_Vandrel_Language_8080");
    EXPECT_EQ(cookies::prefixed(cookies::kDevice), "Trovel_Vandrel_Device");
    EXPECT_NE(cookies::fullName(cookies::kLanguage, 8080), cookies::fullName(cookies::kLanguage, 8090));
    for (const char* key : {cookies::kBrowser, cookies::kSessionID, cookies::kSessionTrackID})
        EXPECT_EQ(cookies::lifeDays(key), 1) << key;
    for (const char* key : {cookies::kDevice, cookies::kLanguage, cookies::kPassword, cookies::kForceRefresh})
        EXPECT_EQ(cookies::lifeDays(key), 3600) << key;
    ASSERT_EQ(cookies::DeviceItems().size(), 14);
    EXPECT_EQ(cookies::DeviceItems().front(), "iPod");
    EXPECT_EQ(cookies::DeviceItems().back(), "Other browser");
}

TEST(Cookies, LanguageAndAsciiReadingRules)
{
    const std::pair<const char*, int> languages[] = {{"-1", 4}, {"", 4}, {"abc", 4}, {"1", 1}, {"0", 0}, {"2", 2}};
    for (const auto& [value, expected] : languages)
        EXPECT_EQ(cookies::readLanguage(QString::fromLatin1(value), 4), expected) << value;

    for (const char* on : {"true", "TRUE", "True"})
        EXPECT_TRUE(cookies::readDisplayASCII(QString::fromLatin1(on))) << on;
    for (const char* off : {"", "False", "1", " true", "yes"})
        EXPECT_FALSE(cookies::readDisplayASCII(QString::fromLatin1(off))) << off;

    TIWUserSession s(true, 3);
    cookies::readPageCookies(s, QStringLiteral("-1"), QStringLiteral("tRuE"));
    EXPECT_EQ(s.a_Language, 3) << "the server default, copied into the session at its start";
    EXPECT_TRUE(s.a_Chartype);
    cookies::readPageCookies(s, QStringLiteral("0"), QString());
    EXPECT_EQ(s.a_Language, 0);
    EXPECT_FALSE(s.a_Chartype);
}

TEST(Cookies, DialModesAreExactAndKeepTheSessionValueOtherwise)
{
    TIWUserSession s(true, 1);
    cookies::readDialCookies(s, QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("1"));
    EXPECT_EQ(s.a_PauseDial, "p");
    EXPECT_EQ(s.a_Action_GSM, 3);
    EXPECT_EQ(s.a_Action_SMS, 1);

    // A blank before the digit is not trimmed: the value stays.
    cookies::readDialCookies(s, QStringLiteral("2"), QStringLiteral(" 1"), QStringLiteral("2"));
    EXPECT_EQ(s.a_PauseDial, "p");
    EXPECT_EQ(s.a_Action_GSM, 3);
    EXPECT_EQ(s.a_Action_SMS, 1);

    cookies::readDialCookies(s, QStringLiteral("1"), QStringLiteral("4"), QString());
    EXPECT_EQ(s.a_PauseDial, ",");
    EXPECT_EQ(s.a_Action_GSM, 3);
    cookies::readDialCookies(s, QString(), QStringLiteral("0"), QStringLiteral("0"));
    EXPECT_EQ(s.a_Action_GSM, 0);
    EXPECT_EQ(s.a_Action_SMS, 0);
}

TEST(Cookies, RemainingReadingRules)
{
    for (const char* on : {"true", "TRUE", "True"})
        EXPECT_TRUE(cookies::readSaveAuth(QString::fromLatin1(on))) << on;
    EXPECT_FALSE(cookies::readSaveAuth(QStringLiteral("yes")));
    EXPECT_FALSE(cookies::readSaveAuth(QString()));

    EXPECT_FALSE(cookies::readForceRefresh(QStringLiteral("False")));
    for (const char* on : {"false", "True", ""})
        EXPECT_TRUE(cookies::readForceRefresh(QString::fromLatin1(on))) << on;

    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("-1"), 14), -1);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("13"), 14), 13);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("14"), 14), std::nullopt);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral(" 1"), 14), std::nullopt);
    EXPECT_EQ(cookies::readSetupIndex(QStringLiteral("01"), 14), std::nullopt);
    EXPECT_EQ(cookies::readSetupIndex(QString(), 14), std::nullopt);
}
