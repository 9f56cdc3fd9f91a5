// The text phone Settings page: the options saved with the running
// session's time-out and the forwarding on the simulated exchange, the
// close with the browser's modes (its Setup, Help and About pages with the
// text tablet's: tablettext/tests/settings_help_test.cpp).

#include "phonetext/tests/phonetext_fixture.h"

#include "phonetext/phonetext_settings.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextDesktop;
using phonetext::TIWPhoneTextSettings;
namespace cookies = vandrel::core::cookies;

namespace {

class TextSettings : public PhoneTextTest {
protected:
    TIWPhoneTextSettings& openSettings(const QString& stored)
    {
        addTheUser();
        sql("UPDATE Users SET C5 = ? WHERE CNP = ?", {stored, user});
        browser.click(logOn().IWButton5);
        return browser.form<TIWPhoneTextSettings>();
    }

    QString storedOptions()
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare("SELECT C5 FROM Users WHERE CNP = ?");
        q.addBindValue(user);
        return op.exec(q) && q.next() ? q.value(0).toString() : QString("<no row>");
    }
};

TEST_F(TextSettings, AnEmptyRowSavesAsShownWithTheTimeOutAndTheForwardingAtOnce)
{
    startUserLines();
    TIWPhoneTextSettings& page = openSettings(QStringLiteral(""));
    EXPECT_EQ(page.title(), "Options");
    EXPECT_EQ(page.IWButton1.caption(), "Settings");
    EXPECT_EQ(page.IWButton2.caption(), "Save");
    EXPECT_EQ(page.IWButton3.caption(), "Close");
    EXPECT_EQ(page.IWCheckBox[10]->caption(), "MobilePhone divert");
    EXPECT_FALSE(browser.last().body.contains("<img")) << "no pictures";
    for (const auto& box : page.IWCheckBox)
        EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(page.IWEdit1.text(), "1");
    EXPECT_EQ(page.IWEdit2.text(), "30");
    EXPECT_EQ(page.IWEdit3.text(), "50");

    browser.click(page.IWButton2);
    const QStringList lines = storedOptions().split("\r\n");
    EXPECT_EQ(lines.value(0), "[1][2][3][4][5][6][7][8][9][10][11][12][13]");
    EXPECT_EQ(lines.value(3), "[1]1[2]1[3]1[4]1[5]1[6]1[7]1[8]1[9]1[10]30[11]50[12]1[13]1[14]1[15][16][17][18]");
    EXPECT_EQ(browser.session()->timeout(), std::chrono::minutes(30)) << "the new time counts at once";

    // Without script: the box unticked and the number typed go with one post,
    // the box's switch runs before the save.
    browser.check(*page.IWCheckBox[6], false);
    browser.type(page.IWEdit1, "abc");
    browser.type(page.IWEdit2, "7");
    browser.type(page.IWEdit4, "+40 744-111");
    browser.click(page.IWButton2);
    EXPECT_TRUE(page.IWEdit1.isReadOnly());
    const QString options = storedOptions().split("\r\n").value(3);
    EXPECT_EQ(substr(7, options), "0");
    EXPECT_EQ(substr(9, options), "15");
    EXPECT_EQ(substr(15, options), "0040744-111");
    EXPECT_EQ(session().a_TimpActualizare, 15);
    EXPECT_EQ(browser.session()->timeout(), std::chrono::minutes(7));
    EXPECT_EQ(redirectOf("201"), "0040744");

    browser.click(page.IWButton3);
    EXPECT_NO_THROW(browser.form<TIWPhoneTextDesktop>());
    browser.click(browser.form<TIWPhoneTextDesktop>().IWButton5);
    EXPECT_EQ(browser.form<TIWPhoneTextSettings>().IWEdit1.text(), "15") << "shown as saved";
}

// Without script the tick of a forward's box takes effect only with the
// post: its number box is open, so that one save forwards, and a number
// typed with the box unticked is not taken.
TEST_F(TextSettings, WithoutScriptOneSaveSetsAForwardAndAnUntickedNumberIsIgnored)
{
    startUserLines();
    browser.setScript(false);
    TIWPhoneTextSettings& page = openSettings(options.text());
    ASSERT_FALSE(page.IWCheckBox[8]->isChecked());
    EXPECT_FALSE(page.IWEdit4.isReadOnly()) << "open without script, its box unticked";
    EXPECT_TRUE(page.IWEdit1.isReadOnly() == !page.IWCheckBox[6]->isChecked()) << "only the forwards open";

    browser.check(*page.IWCheckBox[8], true);
    browser.type(page.IWEdit4, "204");
    browser.click(page.IWButton2);
    QString stored = storedOptions().split("\r\n").value(3);
    EXPECT_EQ(substr(12, stored), "1");
    EXPECT_EQ(substr(15, stored), "204");
    EXPECT_EQ(redirectOf("201"), "204") << "one save forwards";

    browser.check(*page.IWCheckBox[8], false);
    browser.type(page.IWEdit4, "999");
    browser.click(page.IWButton2);
    stored = storedOptions().split("\r\n").value(3);
    EXPECT_EQ(substr(12, stored), "0");
    EXPECT_EQ(substr(15, stored), "204") << "the number of an unticked box is not taken";
    EXPECT_EQ(page.IWEdit4.text(), "204");
    EXPECT_EQ(redirectOf("201"), "") << "no longer forwarded";

    // With script the box opens with its switch, as it always did.
    browser.setScript(true);
    browser.click(page.IWButton2);
    EXPECT_TRUE(page.IWEdit4.isReadOnly());
}

TEST_F(TextSettings, CloseTakesTheSetupsCookiesWithinTheOptions)
{
    const struct {
        bool localSettings, mobility;
        const char* callGsm;
        int gsm, sms;
    } cases[] = {{true, true, "2", 2, 1}, {false, true, "0", 3, 1}, {true, false, "2", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.callGsm);
        options.localSettings = c.localSettings;
        options.mobility = c.mobility;
        user.clear();
        sql("DELETE FROM Users");
        TIWPhoneTextSettings& page = openSettings(options.text());
        setCookie(cookies::kCallGSM, c.callGsm);
        setCookie(cookies::kSendSMS, "1");
        browser.click(page.IWButton3);
        EXPECT_EQ(session().a_Action_GSM, c.gsm);
        EXPECT_EQ(session().a_Action_SMS, c.sms);
        browser.removeCookie(cookieName(cookies::kCallGSM));
        browser.removeCookie(cookieName(cookies::kSendSMS));
    }
}

}  // namespace
