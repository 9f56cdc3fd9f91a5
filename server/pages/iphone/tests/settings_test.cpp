/*
 * Drives the phone's Settings page, and the Setup page reached from it, through a simulated
 * browser. Results are compared in the page's controls, column C5 of the Users row, the live
 * session, the cookies and the forward table of the telephony lines. A test first settles the
 * rights, then calls open(), which adds the user, logs on and goes through the desktop; after that
 * it types, saves and compares. The options text links the steps: it fills the page on opening and
 * is rebuilt by a save. Rights changed after open() no longer reach the stored user.
 */
#include "iphone/tests/iphone_fixture.h"

#include "core_lock.h"
#include "iphone/iphone_desktop.h"
#include "iphone/iphone_logon.h"
#include "iphone/iphone_settings.h"
#include "iphone/iphone_setup.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneDesktop;
using iphone::TIWiPhoneLogon;
using iphone::TIWiPhoneSettings;
using iphone::TIWiPhoneSetup;

namespace {

// Background of an edit that is read-only; kWhiteSmoke is that of an edit that takes input.
const wf::Color kSilver = wf::Color::rgb(0xC0C0C0);
const wf::Color kWhiteSmoke = wf::Color::rgb(0xF5F5F5);

// The three extensions differ so that a test can tell which forward reached which line. A test may
// still change rights up to its call of open().
class Settings : public IPhoneTest {
protected:
    Settings()
    {
        rights.desk = QStringLiteral("201");
        rights.soft = QStringLiteral("202");
        rights.mobile = QStringLiteral("203");
    }

    // Logs on and opens the Settings page from the desktop's menu.
    TIWiPhoneSettings& open(const QString& storedOptions)
    {
        // The key is kept so that the tests can read the user's row back after a save.
        cnp = addUser("ion", "pw", "User", rights, {}, "Ion Pop");
        // Written before the logon, so that the logon and the page both find the options in place.
        // Qt binds a null QString as SQL NULL, so a null argument becomes an empty string first.
        sql("UPDATE Users SET C5 = ? WHERE CNP = ?", {storedOptions.isNull() ? QString("") : storedOptions, cnp});
        logOnAs("ion", "pw");
        browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage5);
        return browser.form<TIWiPhoneSettings>();
    }

    // Returns a copy made while the core lock is held. The lines must have been started and the
    // extension must be in the line table, because the index found is used as it comes.
    QString forwardOf(const QString& extension)
    {
        core::CoreLock::Guard guard;
        return tapi->LineForwardNumbers[tapi->IndexOfExtension(extension)];
    }

    // Writes the line table directly, past the page, so that a later save meets an older forward
    // which it has to replace, clear or leave. The same preconditions hold as for forwardOf().
    void setForward(const QString& extension, const QString& number)
    {
        core::CoreLock::Guard guard;
        tapi->LineForwardNumbers[tapi->IndexOfExtension(extension)] = number;
    }

    // Menu item 1 saves and stays on the page; item 0 leads to the Setup page and item 2 closes to
    // the desktop.
    void save(TIWiPhoneSettings& page) { browser.clickItem(page.TIWIPhoneMenu1, 1); }

    QString cnp;
};

// Four lines, each ended by CR LF. The first three hold twelve fields each for the phone keys,
// with [13] ending the twelfth. In the fourth, fields 1 to 8 and 12 to 14 are the eleven switches,
// 9 to 11 the refresh, session and row numbers, and 15 to 17 the forward numbers of the desk, soft
// and mobile phone.
const QString kStored = QStringLiteral(
    "[1]204[2]Dan[3][4][5][6][7][8][9][10][11][12][13]\r\n"
    "[1]205[2]Eva[3][4][5][6][7][8][9][10][11][12][13]\r\n"
    "[1][2][3][4][5][6][7][8][9][10][11]299[12]Last[13]\r\n"
    "[1]1[2]0[3]1[4]0[5]1[6]0[7]0[8]1[9]25[10]45[11]80[12]1[13]0[14]1[15]+40 721 000[16]0722[17][18]\r\n");

}  // namespace

TEST_F(Settings, TheStoredLinesFillThePageAndASaveWritesThemBackUnchanged)
{
    TIWiPhoneSettings& page = open(kStored);
    EXPECT_EQ(page.IWLabelHeader.caption(), "Options");
    EXPECT_EQ(page.switchLabels[10]->caption(), "MobilePhone divert");
    EXPECT_EQ(page.IWEditTel[0]->text(), "204");
    EXPECT_EQ(page.IWEditTel[1]->text(), "Dan");
    // The edits run on from line to line, twelve to a line: index 12 is field 1 of the second
    // line, and 34 is 2 * 12 + 10, so field 11 of the third, 299.
    EXPECT_EQ(page.IWEditTel[12]->text(), "205");
    EXPECT_EQ(page.IWEditTel[34]->text(), "299");
    EXPECT_EQ(page.IWEditTel[35]->text(), "Last");
    // Entries 0 to 7 come from fields 1 to 8 of the fourth line and entries 8 to 10 from fields 12
    // to 14, so the closing true, false, true is [12]1[13]0[14]1.
    const bool expected[] = {true, false, true, false, true, false, false, true, true, false, true};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(page.TIWIPhoneOnOffButton[i]->isChecked(), expected[i]) << "switch " << i + 1;
    EXPECT_EQ(page.IWEdit1.text(), "25");
    EXPECT_EQ(page.IWEdit2.text(), "45");
    EXPECT_EQ(page.IWEdit3.text(), "80");
    // The plus becomes 00 and the blanks go, which turns +40 721 000 into 0040721000.
    EXPECT_EQ(page.IWEdit4.text(), "0040721000") << "forward numbers are shown cleaned";
    EXPECT_EQ(page.IWEdit5.text(), "0722");
    // Each edit is editable exactly while its switch is on.
    for (const auto& [edit, editable] : {std::pair{&page.IWEdit1, false}, std::pair{&page.IWEdit2, true},
                                         std::pair{&page.IWEdit3, true}, std::pair{&page.IWEdit4, true},
                                         std::pair{&page.IWEdit5, false}, std::pair{&page.IWEdit6, true}}) {
        EXPECT_EQ(edit->isReadOnly(), !editable) << edit->name().toStdString();
        EXPECT_EQ(edit->color(), editable ? kWhiteSmoke : kSilver) << edit->name().toStdString();
    }

    browser.check(*page.TIWIPhoneOnOffButton[6], true);  // refresh switch on
    // The click after the check lets the page react at once, so the edit's state can be compared
    // without a save in between.
    browser.click(*page.TIWIPhoneOnOffButton[6]);
    EXPECT_FALSE(page.IWEdit1.isReadOnly());
    EXPECT_EQ(page.IWEdit1.color(), kWhiteSmoke);
    browser.check(*page.TIWIPhoneOnOffButton[6], false);
    browser.click(*page.TIWIPhoneOnOffButton[6]);
    EXPECT_TRUE(page.IWEdit1.isReadOnly());

    save(page);
    // The save writes the number as the page shows it, so field 15 is the one difference allowed.
    // The refresh switch was turned back off above and matches the stored 0 again.
    QString expectedText = kStored;
    expectedText.replace("+40 721 000", "0040721000");
    EXPECT_EQ(userColumn("C5", cnp).toStdString(), expectedText.toStdString());
    EXPECT_EQ(&browser.form<TIWiPhoneSettings>(), &page) << "the page stays after a save";
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
}

TEST_F(Settings, ASaveReachesTheSessionTheLinesAndTheTimeOut)
{
    // The lines have to run before setForward() can find an extension. The older forwards 777 and
    // 888 let the test tell a cleared line from one left alone.
    startLines();
    setForward("202", "777");
    setForward("203", "888");
    TIWiPhoneSettings& page = open(QString());
    // Without stored options: the design state.
    for (const auto& sw : page.TIWIPhoneOnOffButton)
        EXPECT_TRUE(sw->isChecked());
    EXPECT_EQ(page.IWEdit1.text(), "1");
    EXPECT_EQ(page.IWEdit2.text(), "30");
    EXPECT_EQ(page.IWEdit3.text(), "50");

    browser.type(*page.IWEditTel[0], "204");
    browser.type(*page.IWEditTel[1], "Dan");
    browser.check(*page.TIWIPhoneOnOffButton[0], false);  // CTI mode
    browser.type(page.IWEdit2, "45");
    browser.type(page.IWEdit4, "+40 721 000");  // DeskPhone forwarded
    browser.check(*page.TIWIPhoneOnOffButton[9], false);  // SoftPhone forward off
    browser.type(page.IWEdit6, "");  // MobilePhone on with no number
    save(page);

    core::TIWUserSession& s = session();
    // The session counts its keys from 1 and the page its edits from 0, so IWEditTel[0] ends up in
    // a_blf[1].
    EXPECT_EQ(s.a_blf[1], "204");
    EXPECT_EQ(s.a_nume_blf[1], "Dan");
    EXPECT_FALSE(s.a_ModCTI);
    EXPECT_TRUE(s.a_MobilCTI);
    EXPECT_EQ(s.a_TimpActualizare, 1) << "the design refresh of one second";
    EXPECT_EQ(s.a_TimpSesiune, 45);
    EXPECT_EQ(s.a_MaxLine, 50);
    // The session minutes also become the time-out of the web session itself, not just a value in
    // the user session.
    EXPECT_EQ(browser.session()->timeout(), std::chrono::minutes(45));
    EXPECT_TRUE(s.a_ListParametri.isEmpty());

    // Three outcomes side by side: on with a number sets the forward, off removes even the older
    // 777, and on with an empty number keeps 888.
    EXPECT_EQ(forwardOf("201"), "0040721000");
    EXPECT_EQ(forwardOf("202"), "") << "a switch off clears the forward";
    EXPECT_EQ(forwardOf("203"), "888") << "a switch on without a number leaves it";
    EXPECT_EQ(page.IWEdit4.text(), "0040721000") << "the page shows what was saved";

    // Switched on again with a number, the SoftPhone forwards once more.
    browser.check(*page.TIWIPhoneOnOffButton[9], true);
    browser.click(*page.TIWIPhoneOnOffButton[9]);
    browser.type(page.IWEdit5, "0733-12");
    save(page);
    EXPECT_EQ(forwardOf("202"), "0733") << "the line module cuts the number at the dash";
    // The stored option keeps the number as typed, dash included; the cut applies to the line's
    // copy.
    EXPECT_TRUE(userColumn("C5", cnp).contains("[16]0733-12[17]"));
}

TEST_F(Settings, TypedNumbersAreKeptInTheirRanges)
{
    TIWiPhoneSettings& page = open(QString());
    struct Case {
        const char* refresh;
        const char* session;
        const char* rows;
        int refreshSaved, sessionSaved, rowsSaved;
    };
    // Refresh is held to 1..3600, session to 1..1440 and rows to 5..500, so 2 rows become 5 and
    // 1000 become 500. Text that is no number gives 15, 20 and 30, which differ from the 1, 30 and
    // 50 shown when no options are stored.
    const Case cases[] = {
        {"abc", "x1", "", 15, 20, 30},    // not numbers: the defaults
        {"", "", "ten", 15, 20, 30},
        {" 7 ", "60", "100", 7, 60, 100},  // blanks around a number
        {"0", "0", "2", 1, 1, 5},          // below the ranges
        {"-5", "-1", "-40", 1, 1, 5},
        {"99999", "100000", "1000", 3600, 1440, 500},  // above them
    };
    for (const Case& c : cases) {
        browser.type(page.IWEdit1, c.refresh);
        browser.type(page.IWEdit2, c.session);
        browser.type(page.IWEdit3, c.rows);
        save(page);
        // Splitting at CR LF puts the options at index 3. If that line were missing, value() would
        // return an empty string and the comparisons would fail without stopping the program.
        const QString options = userColumn("C5", cnp).split("\r\n").value(3);
        EXPECT_EQ(substr(9, options), QString::number(c.refreshSaved)) << c.refresh;
        EXPECT_EQ(substr(10, options), QString::number(c.sessionSaved)) << c.session;
        EXPECT_EQ(substr(11, options), QString::number(c.rowsSaved)) << c.rows;
        EXPECT_EQ(session().a_TimpActualizare, c.refreshSaved);
        EXPECT_EQ(session().a_TimpSesiune, c.sessionSaved);
        EXPECT_EQ(session().a_MaxLine, c.rowsSaved);
        EXPECT_EQ(page.IWEdit3.text(), QString::number(c.rowsSaved));
    }

    // Stored values out of range are shown, and saved, within it.
    sql("UPDATE Users SET C5 = ? WHERE CNP = ?",
        {"[13]\r\n[13]\r\n[13]\r\n"
         "[1]1[2]1[3]1[4]1[5]1[6]1[7]1[8]1[9]0[10]junk[11]100000[12]0[13]0[14]0[15][16][17][18]",
         cnp});
    // The SQL went past the open page, so the page is left and opened again to load the changed
    // row.
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage5);
    TIWiPhoneSettings& again = browser.form<TIWiPhoneSettings>();
    // The stored 0 is raised to 1, junk falls back to 20 and 100000 is cut to 500.
    EXPECT_EQ(again.IWEdit1.text(), "1");
    EXPECT_EQ(again.IWEdit2.text(), "20");
    EXPECT_EQ(again.IWEdit3.text(), "500");
}

TEST_F(Settings, MarkersAndLineBreaksTypedIntoAKeyCannotReachTheOptionsLine)
{
    TIWiPhoneSettings& page = open(QString());
    // The label imitates the storage format. Kept raw, its CR LF would split the key's line and
    // its markers would read as further fields.
    browser.type(*page.IWEditTel[1], "Dan\r\n[1]1[2]1[12]1[15]999[18]");
    save(page);
    const QStringList lines = userColumn("C5", cnp).split("\r\n");
    ASSERT_EQ(lines.size(), 5);  // four lines and the empty rest after the last CR LF
    // CR and LF turn into one blank each, and with the markers gone the values 1, 1, 1 and 999
    // close up to 111999.
    EXPECT_EQ(substr(2, lines[0]), "Dan  111999") << "the markers go, their text stays in the label";
    EXPECT_EQ(substr(15, lines[3]), "");
}

TEST_F(Settings, ARestrictedUserCannotForward)
{
    startLines();
    setForward("201", "555");
    // Has to come before open(), which hands the rights to addUser().
    rights.restricted = true;
    TIWiPhoneSettings& page = open(kStored);
    for (size_t sw = 8; sw < 11; ++sw)
        EXPECT_FALSE(page.TIWIPhoneOnOffButton[sw]->isEnabled());
    for (wf::Edit* edit : {&page.IWEdit4, &page.IWEdit5, &page.IWEdit6}) {
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_EQ(edit->color(), kSilver);
    }
    // What the browser posts for the disabled controls is not taken.
    browser.type(page.IWEdit4, "999");
    // Switch 9 is field 13, stored as 0. Posting it as on gives the last check of this test
    // something to catch.
    browser.check(*page.TIWIPhoneOnOffButton[9], true);
    save(page);
    EXPECT_EQ(forwardOf("201"), "555") << "the save sets no forward";
    EXPECT_EQ(forwardOf("202"), "");
    const QString options = userColumn("C5", cnp).split("\r\n").value(3);
    // The posted 999 is dropped; the stored number comes back with no change but the cleaning.
    EXPECT_EQ(substr(15, options), "0040721000") << "the stored forward fields stay as they were";
    EXPECT_EQ(substr(13, options), "0");
}

TEST_F(Settings, CloseTakesTheCookiesModesUnlessTheOptionsOverrideThem)
{
    struct Case {
        bool localSettings, mobility;
        const char* callGsm;
        const char* sendSms;
        int gsm, sms;
    };
    // With local settings the cookies' 2 and 1 are taken over. Without them the mobility option
    // gives 3 and 1 although the cookies say 2 and 0, and without mobility both modes stay 0.
    const Case cases[] = {
        {true, true, "2", "1", 2, 1},
        {true, true, "7", "x", 0, 0},  // unexpected values leave the modes as the logon read them
        {false, true, "2", "0", 3, 1},
        {false, false, "2", "1", 0, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        Options o;
        o.localSettings = c.localSettings;
        o.mobility = c.mobility;
        // Users added by earlier cases remain in the database, so each case gets a login of its
        // own.
        const QString login = QStringLiteral("u%1").arg(i++);
        addUser(login, "pw", "User", rights, o);
        logOnAs(login, "pw");
        // Zeroed after the logon, so that what is compared below comes from the Settings page and
        // not from the logon.
        session().a_Action_GSM = 0;
        session().a_Action_SMS = 0;
        browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage5);
        // The cookies arrive when the page is already open, so the first case passes only if
        // closing reads them.
        setCookie(core::cookies::kCallGSM, c.callGsm);
        setCookie(core::cookies::kSendSMS, c.sendSms);
        browser.clickItem(browser.form<TIWiPhoneSettings>().TIWIPhoneMenu1, 2);
        EXPECT_NO_THROW(browser.form<TIWiPhoneDesktop>());
        EXPECT_EQ(session().a_Action_GSM, c.gsm) << c.callGsm;
        EXPECT_EQ(session().a_Action_SMS, c.sms) << c.sendSms;
        // Left in place, the cookies would already be there at the next case's logon.
        browser.removeCookie(cookieName(core::cookies::kCallGSM));
        browser.removeCookie(cookieName(core::cookies::kSendSMS));
    }
}

TEST_F(Settings, TheSetupPageWritesTheFamilyCookiesAndReturnsToSettings)
{
    TIWiPhoneSettings& settings = open(QString());
    // Set before the Setup page opens, because its lists take their first selection from them.
    setCookie(core::cookies::kDevice, "1");
    setCookie(core::cookies::kCallGSM, "2");
    setCookie(core::cookies::kPauseDial, "0");
    browser.clickItem(settings.TIWIPhoneMenu1, 0);
    TIWiPhoneSetup& setup = browser.form<TIWiPhoneSetup>();
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), 1);
    EXPECT_EQ(setup.IWComboBox3.itemIndex(), 2);
    EXPECT_EQ(setup.IWComboBox3.items().value(3), "SIP/Mobile extension");
    EXPECT_EQ(setup.TIWIPhoneButton1.caption(), "Save");
    EXPECT_EQ(setup.TIWIPhoneButton2.caption(), "Close");
    EXPECT_EQ(setup.IWLabelHeader.caption(), "Settings");

    // Closing writes nothing, even with changed lists.
    browser.select(setup.IWComboBox2, 1);
    browser.click(setup.TIWIPhoneButton2);
    // Looks at the cookies in the answer to the Close click, not at those the browser already
    // holds.
    for (const char* key : {core::cookies::kDevice, core::cookies::kDisplay, core::cookies::kCallGSM,
                            core::cookies::kSendSMS, core::cookies::kDisplayASCII, core::cookies::kLanguage})
        EXPECT_FALSE(browser.last().cookies.contains(cookieName(key))) << key;
    ASSERT_NO_THROW(browser.form<TIWiPhoneSettings>());

    browser.clickItem(browser.form<TIWiPhoneSettings>().TIWIPhoneMenu1, 0);
    TIWiPhoneSetup& again = browser.form<TIWiPhoneSetup>();
    browser.select(again.IWComboBox2, 1);
    browser.select(again.IWComboBox4, 1);
    browser.check(again.IWCheckBox1, true);
    browser.click(again.TIWIPhoneButton1);
    // Device and call mode were not touched on the page, yet they are written too: a save writes
    // the whole family, with the values read on opening where nothing was changed.
    EXPECT_EQ(written(core::cookies::kDevice), "1");
    EXPECT_EQ(written(core::cookies::kDisplay), "1");
    EXPECT_EQ(written(core::cookies::kCallGSM), "2");
    EXPECT_EQ(written(core::cookies::kSendSMS), "1");
    EXPECT_EQ(written(core::cookies::kDisplayASCII), "True");
    EXPECT_EQ(written(core::cookies::kLanguage), "0") << "without texts the language list is empty at index 0";
    EXPECT_FALSE(browser.last().cookies.contains(cookieName(core::cookies::kPauseDial)))
        << "the dial pause stays as the device setup wrote it";
    EXPECT_EQ(browser.last().cookies.value(cookieName(core::cookies::kDevice)).days, 3600);
    EXPECT_NO_THROW(browser.form<TIWiPhoneSettings>());
    EXPECT_TRUE(session().a_Auth) << "the session goes on";
}

TEST_F(Settings, PagesOfASessionMadeBeforeTheDatabaseEndItWithTheStartUpPage)
{
    addUser("ion", "pw");
    logOnAs("ion", "pw");
    // Cleared by hand after a normal logon, so the click that follows is the first request to meet
    // a session without a started application.
    session().a_App_Started = false;
    browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage5);
    EXPECT_EQ(browser.last().kind, wf::AnswerKind::Ended);
    EXPECT_TRUE(browser.last().body.contains("Starting application"));
}
