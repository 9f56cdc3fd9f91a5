/*
 * Checks the session object of one web user: its start values, how rights, options and DSS records
 * with numbered markers fill its fields, and its small text and number helpers. Records are built
 * by three functions and reach the session either as a_ListParametri followed by Parametri(1) for
 * rights or Parametri(2) for options, or as raw text through LoadRights and LoadOptions, which
 * leave that list empty. The last tests need the global pointers DataConnection or TapiLine; they
 * aim them at local objects and set them back to null after use.
 */
#include "user_session.h"

#include "data_connection.h"
#include "rights_record.h"
#include "secrets.h"
#include "test_support.h"

#include <gtest/gtest.h>

using vandrel::core::TIWUserSession;

namespace {

// A rights record of fields 1-14 closed by marker 15.
QString rights(const QStringList& fields)
{
    // A field is the text between its own marker and the next, so field 14 needs the closing [15].
    // Fields that the caller leaves out become empty but keep their markers.
    QString r;
    for (int i = 0; i < 14; ++i)
        r += QStringLiteral("[%1]%2").arg(i + 1).arg(i < fields.size() ? fields[i] : QString());
    return r + QStringLiteral("[15]");
}

// An options line of fields 1-17 closed by marker 18.
QString options(const QStringList& fields)
{
    QString r;
    for (int i = 0; i < 17; ++i)
        r += QStringLiteral("[%1]%2").arg(i + 1).arg(i < fields.size() ? fields[i] : QString());
    return r + QStringLiteral("[18]");
}

// Six keys are written as pairs, the number in the odd field and its label in the even one. With
// tag "a" the second key becomes [3]a2[4]a key 2.
QString dssPage(const QString& tag)
{
    QString r;
    for (int i = 1; i <= 6; ++i)
        r += QStringLiteral("[%1]%2%3[%4]%2 key %3").arg(2 * i - 1).arg(tag).arg(i).arg(2 * i);
    return r + QStringLiteral("[13]");
}

}  // namespace

TEST(UserSession, StartsWithTheDesignedValues)
{
    TIWUserSession s(true, 3);
    EXPECT_TRUE(s.a_App_Started);
    EXPECT_EQ(s.a_limba, 3);
    EXPECT_EQ(s.a_Language, 1);
    EXPECT_EQ(s.a_MaxLine, 100);
    EXPECT_EQ(s.a_LastIndexSel, -1);
    EXPECT_EQ(s.a_TipAgenda, 1);
    EXPECT_EQ(s.a_PauseDial, ",");
    EXPECT_TRUE(s.a_Monitor && s.a_SetariCTI && s.a_SalvareActiune && s.a_FultruAsc);
    EXPECT_FALSE(s.a_Auth || s.a_Admin || s.a_ModCTI || s.a_MobilCTI);
    // The slots are counted from 1, six for each of the three DSS pages.
    for (int k = 1; k <= 18; ++k)
        EXPECT_EQ(s.a_blfstatus[k], "0") << k;
    EXPECT_FALSE(TIWUserSession(false, 1).a_App_Started);
}

TEST(UserSession, RightsRecordFillsExtensionsAndFlags)
{
    TIWUserSession s(true, 1);
    // Both are moved away from 1 beforehand, so that the expectations below prove that loading the
    // rights sets them back.
    s.a_ActivDSS = 3;
    s.a_ActivPhone = 2;
    // Empty fields 2 and 3 take over the extension of field 1. Fields 4 to 9 are three pairs of an
    // access and a change flag, here 1 and 0, 1 and 1, 0 and 1 for the personal, internal and
    // common lists.
    s.a_ListParametri = {rights({"201", "", "", "1", "0", "1", "1", "0", "1", "0", "gw-user", "gw-pass", "1", "0"})};
    s.Parametri(1);
    EXPECT_EQ(s.a_ExtCTI1, "201");
    EXPECT_EQ(s.a_ExtCTI2, "201");
    EXPECT_EQ(s.a_ExtCTI3, "201");
    EXPECT_EQ(s.a_ActivCTI, "201");
    EXPECT_EQ(s.a_ActivDSS, 1);
    EXPECT_EQ(s.a_ActivPhone, 1);
    EXPECT_TRUE(s.a_AccessPersonal);
    EXPECT_FALSE(s.a_ModifPersonal);
    EXPECT_TRUE(s.a_AccessIntern && s.a_ModifIntern);
    EXPECT_FALSE(s.a_AccessComun);
    EXPECT_TRUE(s.a_ModifComun);
    EXPECT_FALSE(s.a_UserRestrictionat);
    EXPECT_EQ(s.a_UserSMS, "gw-user");
    EXPECT_EQ(s.a_PasswordSMS, "gw-pass");
    EXPECT_TRUE(s.a_DialCTI);
    EXPECT_FALSE(s.a_DialGSM);

    s.a_ListParametri = {rights({"201", "202", "203", "", "", "", "", "", "", "1", "", "", "", "yes"})};
    s.Parametri(1);
    EXPECT_EQ(s.a_ExtCTI2, "202");
    EXPECT_EQ(s.a_ExtCTI3, "203");
    EXPECT_TRUE(s.a_UserRestrictionat);
    EXPECT_FALSE(s.a_DialGSM) << "only \"1\" is on";
}

TEST(UserSession, AdministratorIsNeverRestricted)
{
    TIWUserSession s(true, 1);
    // Set before the record is read, because the restriction in field 10 is weighed against this
    // flag during Parametri.
    s.a_Admin = true;
    s.a_ListParametri = {rights({"201", "", "", "", "", "", "", "", "", "1"})};
    s.Parametri(1);
    EXPECT_FALSE(s.a_UserRestrictionat);
}

TEST(UserSession, EmptyListChangesNothing)
{
    TIWUserSession s(true, 1);
    s.a_ExtCTI1 = QStringLiteral("keep");
    s.a_TimpSesiune = 7;
    // An empty list means that there is no record at all, and both calls leave the fields alone.
    // That differs from a list with empty records, where defaults are filled in.
    s.Parametri(1);
    s.Parametri(2);
    EXPECT_EQ(s.a_ExtCTI1, "keep");
    EXPECT_EQ(s.a_TimpSesiune, 7);
}

TEST(UserSession, OptionsLineOverridesTheDialModesInOrder)
{
    struct Row {
        const char* name;
        const char* setariCti;  // field 6
        const char* mobilCti;   // field 2
        int gsm, sms;
    };
    // The modes start as 2 and 1. With mobility off both become 0, whatever field 6 says. With
    // mobility on, a refused local setting turns the GSM mode into 3, and an accepted one leaves 2
    // and 1 as they were.
    const Row rows[] = {
        {"local settings refused, mobility on", "0", "1", 3, 1},
        {"local settings refused, mobility off", "0", "0", 0, 0},
        {"local settings accepted, mobility off", "1", "0", 0, 0},
        {"local settings accepted, mobility on", "1", "1", 2, 1},
    };
    for (const Row& r : rows) {
        TIWUserSession s(true, 1);
        s.a_Action_GSM = 2;  // as read from the browser's cookies
        s.a_Action_SMS = 1;
        // Parametri(2) expects the options as the fourth entry, after the three DSS pages. Fields
        // 9 to 11 hold the numbers 30, 45 and 12.
        s.a_ListParametri = {dssPage("a"), dssPage("b"), dssPage("c"),
                             options({"1", r.mobilCti, "1", "0", "1", r.setariCti, "0", "1", "30", "45", "12"})};
        s.Parametri(2);
        EXPECT_EQ(s.a_Action_GSM, r.gsm) << r.name;
        EXPECT_EQ(s.a_Action_SMS, r.sms) << r.name;
        EXPECT_TRUE(s.a_ModCTI) << r.name;
        EXPECT_TRUE(s.a_Istoric) << r.name;
        EXPECT_FALSE(s.a_Monitor) << r.name;
        EXPECT_TRUE(s.a_MonitorSimplu) << r.name;
        EXPECT_FALSE(s.a_ActualizareDateActiva) << r.name;
        EXPECT_TRUE(s.a_TerminareSesiuneActiva) << r.name;
        EXPECT_EQ(s.a_TimpActualizare, 30) << r.name;
        EXPECT_EQ(s.a_TimpSesiune, 45) << r.name;
        EXPECT_EQ(s.a_MaxLine, 12) << r.name;
    }
}

TEST(UserSession, OptionNumbersThatDoNotParseTakeTheirDefaults)
{
    TIWUserSession s(true, 1);
    s.a_ListParametri = {QString(), QString(), QString(), options({"", "", "", "", "", "", "", "", "x", "abc", ""})};
    s.Parametri(2);
    EXPECT_EQ(s.a_TimpActualizare, 15);
    EXPECT_EQ(s.a_TimpSesiune, 20);
    // The fallback for an unreadable field is 30, not the 100 that a new session starts with.
    EXPECT_EQ(s.a_MaxLine, 30);
    EXPECT_FALSE(s.a_Monitor) << "an empty flag is off";
}

TEST(UserSession, TwoOptionLinesSetTwoDssPagesOnly)
{
    TIWUserSession s(true, 1);
    // Slot 13 is the first key of the third page. The text below has two pages only, so this old
    // value must stay.
    s.a_blf[13] = QStringLiteral("old");
    s.LoadOptions(dssPage("p1") + QStringLiteral("\r\n") + dssPage("p2"));
    // The tag p1 followed by key number 1 gives p11. The second page goes on at slot 7.
    EXPECT_EQ(s.a_blf[1], "p11");
    EXPECT_EQ(s.a_nume_blf[6], "p1 key 6");
    EXPECT_EQ(s.a_blf[7], "p21");
    EXPECT_EQ(s.a_nume_blf[12], "p2 key 6");
    EXPECT_EQ(s.a_blf[13], "old");
    EXPECT_EQ(s.a_MaxLine, 100) << "no options line: the start value stays";
    EXPECT_TRUE(s.a_ListParametri.isEmpty());
}

TEST(UserSession, StoredGatewayPasswordIsDecryptedOnLoad)
{
    const auto box = vandrel::SecretBox::fromKey(QByteArray(32, 'k'));
    const QString plain = rights({"201", "", "", "", "", "", "", "", "", "", "gw", "s3cret", "", ""});
    const QString stored = vandrel::protectRightsRecord(plain, box);
    // Without this check a record stored in clear would make the decryption test below
    // meaningless.
    ASSERT_FALSE(stored.contains("s3cret"));

    TIWUserSession s(true, 1);
    s.LoadRights(stored, &box);
    EXPECT_EQ(s.a_PasswordSMS, "s3cret");
    EXPECT_EQ(s.a_UserSMS, "gw");
    EXPECT_TRUE(s.a_ListParametri.isEmpty());

    const auto other = vandrel::SecretBox::fromKey(QByteArray(32, 'o'));
    TIWUserSession t(true, 1);
    t.LoadRights(stored, &other);
    EXPECT_EQ(t.a_PasswordSMS, "") << "another installation's value is not a password";
    // Loaded into the same session as before. Only the password is refused; the rest of the record
    // is still taken, as the extension shows.
    t.LoadRights(plain, &box);
    EXPECT_EQ(t.a_PasswordSMS, "") << "a value stored in clear is not used";
    EXPECT_EQ(t.a_ExtCTI1, "201");
}

TEST(UserSession, SetDeviceTypeNamesTheDevice)
{
    // The code is compared as exact text, so " 1" and "01" give an empty name although both would
    // read as the number 1.
    const std::pair<const char*, const char*> rows[] = {
        {"0", "iPod"},     {"1", "iPhone"},  {"2", "iPad"},     {"3", "AndroidPhone"}, {"4", "AndroidPad"},
        {"5", "SmartPhone"}, {"6", "Tablet"}, {"7", "Safari"},  {"8", "Chrome"},       {"9", "Firefox"},
        {"10", "Opera"},   {"11", "Internet Explorer"}, {"12", "Macintosh"}, {"13", "Browser"},
        {"-1", ""},        {"14", ""},       {" 1", ""},        {"", ""},             {"01", ""},
    };
    TIWUserSession s(true, 1);
    for (const auto& [in, out] : rows) {
        // A known old value shows that an unmatched code clears the name and does not just leave
        // it alone.
        s.a_BrowserName = QStringLiteral("before");
        s.SetDeviceType(QString::fromLatin1(in));
        EXPECT_EQ(s.a_BrowserName, QString::fromLatin1(out)) << in;
    }
}

TEST(UserSession, NumbersAndFlags)
{
    EXPECT_TRUE(TIWUserSession::StareOptiune("1"));
    EXPECT_FALSE(TIWUserSession::StareOptiune("01"));
    EXPECT_FALSE(TIWUserSession::StareOptiune("true"));
    EXPECT_EQ(TIWUserSession::StrToNum("42", 5), 42);
    EXPECT_EQ(TIWUserSession::StrToNum("-3", 5), -3);
    EXPECT_EQ(TIWUserSession::StrToNum("abc", 5), 5);
    EXPECT_EQ(TIWUserSession::StrToNum("", 5), 5);
    // This value is too large for a 32-bit int, and 0x10 is not a decimal number. Both give the
    // second argument, just as plain text does.
    EXPECT_EQ(TIWUserSession::StrToNum("99999999999", 5), 5);
    EXPECT_EQ(TIWUserSession::StrToNum("0x10", 5), 5);
    EXPECT_TRUE(TIWUserSession::VerificaNum("17"));
    EXPECT_FALSE(TIWUserSession::VerificaNum("1.5"));
    EXPECT_FALSE(TIWUserSession::VerificaNum(""));
}

TEST(UserSession, VerificaNumarCleansForwardNumbers)
{
    // A plus sign at the start becomes 00 and any other is dropped, so ++40 gives 0040 and 4+0
    // gives 40. Capital P, star, hash, comma and dash are kept, while lower-case p, dots, blanks
    // and other letters go.
    const std::pair<const char*, const char*> rows[] = {
        {"+40 721 000", "0040721000"}, {"++40", "0040"},   {"0721-99", "0721-99"}, {"12P34p5.6", "12P3456"},
        {"*21#,5", "*21#,5"},          {"4+0", "40"},      {"", ""},               {"abc", ""},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(TIWUserSession::VerificaNumar(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

TEST(UserSession, ForwardRecordSetsClearsAndLeaves)
{
    TIWUserSession s(true, 1);
    s.a_ExtCTI1 = QStringLiteral("201");
    s.a_ExtCTI2 = QStringLiteral("202");
    s.a_ExtCTI3 = QStringLiteral("203");
    using Changes = std::vector<std::pair<QString, QString>>;
    // Fields 1 to 3 are the switches and 4 to 6 the numbers. 201 is on and gets its cleaned
    // number, 202 is off and gets an empty text that clears it, and 203 has an empty switch, so it
    // is missing from the result although 0723 is given.
    EXPECT_EQ(s.ForwardChanges(QStringLiteral("[1]1[2]0[3][4]+40 721 000[5]0722[6]0723[7]")),
              (Changes{{"201", "0040721000"}, {"202", ""}}));
    // Blanks around switches and numbers are ignored, so " 1 " counts as on. Still, 201 has only a
    // blank number and 203 the switch x, which leaves 202 alone in the result.
    EXPECT_EQ(s.ForwardChanges(QStringLiteral("[1] 1 [2]1[3]x[4]  [5] 0722 [6]0723[7]")),
              (Changes{{"202", "0722"}}))
        << "a flag 1 without a number and any other flag change nothing";
    EXPECT_TRUE(s.ForwardChanges(QString()).empty());

    // Phones without extensions of their own share the DeskPhone's: what one
    // of them sets is not cleared by the others' switches.
    s.a_ExtCTI2 = s.a_ExtCTI3 = s.a_ExtCTI1;
    // Three switches act on one extension and must give one change. A switch that is on wins
    // wherever it stands, first here and third in the next line; the extension is cleared only
    // when all three are off.
    EXPECT_EQ(s.ForwardChanges(QStringLiteral("[1]1[2]0[3]0[4]0721[5][6][7]")), (Changes{{"201", "0721"}}));
    EXPECT_EQ(s.ForwardChanges(QStringLiteral("[1]0[2]0[3]1[4][5][6]0722[7]")), (Changes{{"201", "0722"}}));
    EXPECT_EQ(s.ForwardChanges(QStringLiteral("[1]0[2]0[3]0[4]0721[5][6][7]")), (Changes{{"201", ""}}));
}

TEST(UserSession, SchimbaLimbaFillsTheSlotsFromTheDataModule)
{
    vandrel::test::ensureApp();
    vandrel::core::TDataConnection data;
    vandrel::core::DataConnection = &data;
    // Each text is a list indexed by language, with Romanian at 0 and English at 1. Entries 261
    // and 262 fill slots 1 and 2.
    data.TextTable[0] = QStringList{"Română", "English"};
    data.TextTable[261] = QStringList{"Tip dispozitiv", "Device type"};
    data.TextTable[262] = QStringList{"Afișare|mod", "Display|mode"};

    TIWUserSession s(true, 1);
    // A slot without a text must be emptied and must not keep what an earlier language left there.
    s.a_px[50] = QStringLiteral("stale");
    s.SchimbaLimba(0, 0, true);
    EXPECT_EQ(s.a_px[1], "Tip dispozitiv");
    EXPECT_EQ(s.a_px[2], "Afisare\rmod") << "ASCII-converted, \"|\" a line break";
    EXPECT_EQ(s.a_px[3], "");
    EXPECT_EQ(s.a_px[18], "Romana\rEnglish");
    EXPECT_EQ(s.a_px[50], "");
    s.SchimbaLimba(1, 0, false);
    EXPECT_EQ(s.a_px[1], "Device type");
    s.SchimbaLimba(5, 0, false);
    EXPECT_EQ(s.a_px[1], "") << "a language the texts do not have";
    // Slot 18 lists the language names themselves, so it is filled even when the chosen language
    // does not exist. With the last argument false the letters keep their accents.
    EXPECT_EQ(s.a_px[18], "Română\rEnglish");
    EXPECT_EQ(TIWUserSession::ConvertToString("Ștefan"), "Stefan");
    vandrel::core::DataConnection = nullptr;
}

// --- Forwarding through the telephone-line module ---------------------------------

#include "core_lock.h"
#include "simulated_exchange.h"
#include "tapi_line.h"

#include <QSqlQuery>

TEST(UserSession, ActualizeazaDivertSetsClearsAndLeavesTheLineTable)
{
    using namespace vandrel::core;
    vandrel::test::ensureApp();
    vandrel::test::TempAppFolder folder;
    TDataConnection data;
    data.StartApp(folder.appFolder());
    data.TMstart.stop();
    data.TMCheckClients.stop();
    for (const char* ext : {"201", "202", "203"}) {
        QSqlQuery q(data.settingsFile().database());
        q.prepare("INSERT INTO LinesCTI (C0, C1, C2, C3, CNP) VALUES (?, ?, '', 0, ?)");
        // This name has to equal the one given to the exchange below, since the module matches
        // table rows to lines by name.
        q.addBindValue(QStringLiteral("Line ") + ext);
        q.addBindValue(QString::fromLatin1(ext));
        q.addBindValue(QString::fromLatin1(ext));
        ASSERT_TRUE(q.exec());
    }
    vandrel::telephony::SimulatedExchange exchange(
        {{"Line 201", "201"}, {"Line 202", "202"}, {"Line 203", "203"}});
    TTapiLine tapi(exchange, data);
    tapi.StartApp();
    tapi.TMStartTimer();
    QCoreApplication::sendPostedEvents();
    // ActualizeazaDivert reaches the line table through this global pointer. It is set once the
    // table is built and cleared right after use, because the module is a local object.
    TapiLine = &tapi;
    // Two numbers are set in advance to tell clearing from leaving alone: 202 must lose its 0888
    // because its switch is 0, while 203 must keep 0999 because its switch is empty.
    tapi.ModificaCFW("202", "0888");
    tapi.ModificaCFW("203", "0999");

    TIWUserSession s(true, 1);
    s.a_ExtCTI1 = "201";
    s.a_ExtCTI2 = "202";
    s.a_ExtCTI3 = "203";
    s.ActualizeazaDivert("[1]1[2]0[3][4]+40 721 000[5]0722[6]0723[7]");
    TapiLine = nullptr;

    CoreLock::Guard guard;
    // value() gives an empty text for an index outside the list, so a missing row for 202 would
    // look like a cleared one. The row count is therefore asserted before the numbers are read.
    auto forward = [&](const char* ext) { return tapi.LineForwardNumbers.value(tapi.IndexOfExtension(ext)); };
    ASSERT_EQ(tapi.LineNames.size(), 3);
    EXPECT_EQ(forward("201"), "0040721000");
    EXPECT_EQ(forward("202"), "");
    EXPECT_EQ(forward("203"), "0999");
}
