// The smartphone Settings and Setup pages through the headless browser: the
// user's options read and saved (forwarding seen on the simulated
// exchange), the numbers' defaults, the running session's time-out, the
// close with the browser's modes, the guard after a load the database
// refused, and the Setup page's cookies.

#include "smartphone/tests/smartphone_fixture.h"

#include "smartphone/smartphone_settings.h"
#include "smartphone/smartphone_setup.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using smartphone::TIWSmartPhoneDesktop;
using smartphone::TIWSmartPhoneSettings;
using smartphone::TIWSmartPhoneSetup;
namespace cookies = vandrel::core::cookies;

namespace {

const wf::Color kSilver = wf::Color::rgb(0xC0C0C0);
const wf::Color kWhiteSmoke = wf::Color::rgb(0xF5F5F5);

const QString kStored = QStringLiteral(
    "[1]204[2]Dan[3][4][5][6][7][8][9][10][11][12][13]\r\n"
    "[1][2][3][4][5][6][7][8][9][10][11][12][13]\r\n"
    "[1][2][3][4][5][6][7][8][9][10][11]299[12]Last[13]\r\n"
    "[1]1[2]1[3]0[4]1[5]0[6]1[7]0[8]1[9]25[10]45[11]80[12]1[13]0[14]0[15]0744111[16]0722[17][18]\r\n");

class SmartSettings : public SmartPhoneTest {
protected:
    TIWSmartPhoneSettings& openSettings(const QString& stored)
    {
        addTheUser();
        sql("UPDATE Users SET C5 = ? WHERE CNP = ?", {stored, user});
        browser.click(logOn().TIWAdvImage5);
        return browser.form<TIWSmartPhoneSettings>();
    }

    void save(TIWSmartPhoneSettings& page) { browser.clickItem(page.TIWIPhoneMenu1, 1); }
};

TEST_F(SmartSettings, TheStoredOptionsFillThePageAndASaveWritesThemAndForwardsTheLines)
{
    startUserLines();
    TIWSmartPhoneSettings& page = openSettings(kStored);
    EXPECT_EQ(page.IWLabelHeader.caption(), "Options");
    EXPECT_EQ(page.title(), "Options");
    EXPECT_FALSE(page.TIWGradientLabel2.isVisible()) << "no footer";
    EXPECT_EQ(page.IWCheckBox[0]->caption(), "CTI mode active");
    EXPECT_EQ(page.IWCheckBox[10]->caption(), "MobilePhone divert");
    EXPECT_EQ(page.IWLabel3.caption(), "Display number of contacts");
    EXPECT_EQ(page.TIWIPhoneMenu1.count(), 3);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
    EXPECT_EQ(shown(page.TIWIPhoneMenu1.items()[0].captionHtml), "Settings");
    EXPECT_EQ(page.IWEditTel[0]->text(), "204");
    EXPECT_EQ(page.IWEditTel[1]->text(), "Dan");
    EXPECT_EQ(page.IWEditTel[35]->text(), "Last");
    const bool checked[] = {true, true, false, true, false, true, false, true, true, false, false};
    for (size_t i = 0; i < 11; ++i)
        EXPECT_EQ(page.IWCheckBox[i]->isChecked(), checked[i]) << "box " << i + 1;
    EXPECT_EQ(page.IWEdit1.text(), "25");
    EXPECT_EQ(page.IWEdit3.text(), "80");
    EXPECT_EQ(page.IWEdit4.text(), "0744111");
    for (const auto& [edit, editable] : {std::pair{&page.IWEdit1, false}, std::pair{&page.IWEdit2, true},
                                         std::pair{&page.IWEdit3, true}, std::pair{&page.IWEdit4, true},
                                         std::pair{&page.IWEdit5, false}, std::pair{&page.IWEdit6, false}}) {
        EXPECT_EQ(edit->isReadOnly(), !editable) << edit->name().toStdString();
        EXPECT_EQ(edit->color(), editable ? kWhiteSmoke : kSilver) << edit->name().toStdString();
    }
    // A box of an edit makes it editable at once.
    browser.check(*page.IWCheckBox[10], true);
    browser.click(*page.IWCheckBox[10]);
    EXPECT_FALSE(page.IWEdit6.isReadOnly());
    EXPECT_EQ(browser.last().kind, wf::AnswerKind::Changes);

    browser.type(page.IWEdit6, "+40 733-12");
    save(page);
    EXPECT_EQ(userColumn("C5", user).toStdString(),
              QString(kStored).replace("[14]0[15]0744111[16]0722[17][18]", "[14]1[15]0744111[16]0722[17]0040733-12[18]")
                  .toStdString());
    EXPECT_EQ(&browser.form<TIWSmartPhoneSettings>(), &page) << "the page stays";
    EXPECT_EQ(page.IWEdit6.text(), "0040733-12");
    EXPECT_EQ(redirectOf("201"), "0744111");
    EXPECT_EQ(redirectOf("202"), "") << "the SoftPhone box is not checked";
    EXPECT_EQ(redirectOf("203"), "0040733") << "the exchange is given the number before the dash";
}

TEST_F(SmartSettings, NumbersThatAreNoNumbersSaveTheirDefaultsAndTheRunningTimeOutStays)
{
    TIWSmartPhoneSettings& page = openSettings(kStored);
    const auto timeout = browser.session()->timeout();
    browser.check(*page.IWCheckBox[6], true);
    browser.click(*page.IWCheckBox[6]);
    browser.type(page.IWEdit1, "abc");
    browser.type(page.IWEdit2, "5");
    browser.type(page.IWEdit3, "x");
    save(page);
    const QString options = userColumn("C5", user).split("\r\n").value(3);
    EXPECT_EQ(substr(9, options), "15");
    EXPECT_EQ(substr(10, options), "5");
    EXPECT_EQ(substr(11, options), "30");
    core::TIWUserSession& s = session();
    EXPECT_EQ(s.a_TimpActualizare, 15);
    EXPECT_EQ(s.a_TimpSesiune, 5);
    EXPECT_EQ(s.a_MaxLine, 30);
    EXPECT_EQ(browser.session()->timeout(), timeout) << "the new session time counts from the next logon";
}

TEST_F(SmartSettings, CloseTakesTheBrowsersModesUnlessTheOptionsOverrideThem)
{
    const struct {
        bool localSettings, mobility;
        const char* callGsm;
        const char* sendSms;
        int gsm, sms;
    } cases[] = {
        {true, true, "3", "1", 3, 1},
        {true, true, "-1", "2", 0, 0},
        {false, true, "0", "0", 3, 1},
        {false, false, "2", "1", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callGsm);
        options.localSettings = c.localSettings;
        options.mobility = c.mobility;
        user.clear();
        sql("DELETE FROM Users");
        TIWSmartPhoneSettings& page = openSettings(options.text());
        session().a_Action_GSM = 0;
        session().a_Action_SMS = 0;
        setCookie(cookies::kCallGSM, c.callGsm);
        setCookie(cookies::kSendSMS, c.sendSms);
        browser.clickItem(page.TIWIPhoneMenu1, 2);
        EXPECT_NO_THROW(browser.form<TIWSmartPhoneDesktop>());
        EXPECT_EQ(session().a_Action_GSM, c.gsm);
        EXPECT_EQ(session().a_Action_SMS, c.sms);
        browser.removeCookie(cookieName(cookies::kCallGSM));
        browser.removeCookie(cookieName(cookies::kSendSMS));
    }
}

TEST_F(SmartSettings, ASaveAfterALoadTheDatabaseRefusedWritesNoOptions)
{
    addTheUser();
    sql("UPDATE Users SET C5 = ? WHERE CNP = ?", {kStored, user});
    TIWSmartPhoneDesktop& desktop = logOn();
    sql("ALTER TABLE Users RENAME COLUMN C5 TO X5");
    browser.click(desktop.TIWAdvImage5);
    sql("ALTER TABLE Users RENAME COLUMN X5 TO C5");
    TIWSmartPhoneSettings& page = browser.form<TIWSmartPhoneSettings>();
    EXPECT_EQ(page.IWEditTel[0]->text(), "") << "the design state";
    EXPECT_EQ(page.IWEdit3.text(), "50");
    save(page);
    EXPECT_EQ(userColumn("C5", user), kStored);

    // Loaded again, the page saves as usual.
    browser.clickItem(page.TIWIPhoneMenu1, 2);
    browser.click(browser.form<TIWSmartPhoneDesktop>().TIWAdvImage5);
    TIWSmartPhoneSettings& again = browser.form<TIWSmartPhoneSettings>();
    browser.type(*again.IWEditTel[1], "Dana");
    save(again);
    EXPECT_TRUE(userColumn("C5", user).startsWith("[1]204[2]Dana[3]"));
}

TEST_F(SmartSettings, TheSetupPageWritesItsCookiesAndTheSessionCookiesApartPerPort)
{
    TIWSmartPhoneSettings& settings = openSettings(kStored);
    setCookie(cookies::kDevice, "5");
    setCookie(cookies::kDisplay, "-1");
    setCookie(cookies::kSendSMS, "1");
    setCookie(cookies::kDisplayASCII, "true");
    browser.clickItem(settings.TIWIPhoneMenu1, 0);
    TIWSmartPhoneSetup& setup = browser.form<TIWSmartPhoneSetup>();
    EXPECT_EQ(setup.IWRegion1.left(), 20);
    EXPECT_EQ(setup.title(), "Settings");
    EXPECT_EQ(setup.IWButton1.caption(), "Save");
    EXPECT_EQ(setup.IWButton2.caption(), "Close");
    EXPECT_EQ(setup.IWLabel1.caption(), "Device type");
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), 5);
    EXPECT_EQ(setup.IWComboBox2.itemIndex(), -1);
    EXPECT_EQ(setup.IWComboBox2.items(), (QStringList{"Advanced", "Simple"}));
    EXPECT_EQ(setup.IWComboBox3.itemIndex(), 0);
    EXPECT_EQ(setup.IWComboBox4.itemIndex(), 1);
    EXPECT_TRUE(setup.IWCheckBox1.isChecked());

    // Close writes nothing.
    browser.click(setup.IWButton2);
    EXPECT_EQ(familyCookies(), QStringList{});
    browser.clickItem(browser.form<TIWSmartPhoneSettings>().TIWIPhoneMenu1, 0);
    TIWSmartPhoneSetup& again = browser.form<TIWSmartPhoneSetup>();
    browser.select(again.IWComboBox2, 1);
    browser.select(again.IWComboBox3, 3);
    browser.check(again.IWCheckBox1, false);
    browser.click(again.IWButton1);
    const QStringList order{"SessionID", "SessionTrackID", "Device", "Display", "Call_GSM", "Send_SMS",
                            "DisplayASCII", "Language"};
    const QStringList values{"EMPTY", "EMPTY", "5", "1", "3", "1", "False", "0"};
    ASSERT_EQ(familyCookies().size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        const QString name = cookieName(order[i].toLatin1().constData());
        EXPECT_EQ(familyCookies()[i], name) << i;
        EXPECT_EQ(browser.last().cookies.value(name).value, values[i]) << order[i].toStdString();
        EXPECT_EQ(browser.last().cookies.value(name).days, i < 2 ? 1 : 3600) << order[i].toStdString();
    }
    EXPECT_NO_THROW(browser.form<TIWSmartPhoneSettings>());
    EXPECT_TRUE(session().a_Auth) << "the session goes on";

    // On the HTTPS port the choices saved on the HTTP port are not seen.
    keepCookies();
    browser.setPort(8090);
    browser.setSecure(true);
    logOnAs("ion", "pw");
    browser.click(browser.form<TIWSmartPhoneDesktop>().TIWAdvImage5);
    browser.clickItem(browser.form<TIWSmartPhoneSettings>().TIWIPhoneMenu1, 0);
    TIWSmartPhoneSetup& https = browser.form<TIWSmartPhoneSetup>();
    EXPECT_EQ(https.IWComboBox1.itemIndex(), -1);
    EXPECT_EQ(https.IWComboBox3.itemIndex(), 0);
    EXPECT_FALSE(https.IWCheckBox1.isChecked());
}

}  // namespace
