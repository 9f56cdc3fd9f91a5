// The tablet Settings and Setup pages through the headless browser: the
// check boxes carrying their captions, the three-item menu, numbers that are
// no numbers saved as their defaults with the running time-out left alone,
// and the eight cookies of a Setup save.

#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"

#include "tablet/tablet_settings.h"
#include "tablet/tablet_setup.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablet::TIWTabletDesktop;
using tablet::TIWTabletSettings;
using tablet::TIWTabletSetup;
namespace cookies = vandrel::core::cookies;

namespace {

const wf::Color kSilver = wf::Color::rgb(0xC0C0C0);

class TabletSettings : public TabletTest {
protected:
    TIWTabletSettings& openSettings()
    {
        browser.click(logOn().TIWAdvImage5);
        return browser.form<TIWTabletSettings>();
    }
};

TEST_F(TabletSettings, TheBoxesCarryTheirCaptionsAndJunkNumbersSaveTheirDefaults)
{
    TIWTabletSettings& page = openSettings();
    EXPECT_EQ(page.width(), 769);
    EXPECT_EQ(page.height(), 1017);
    EXPECT_EQ(page.title(), "Options");
    EXPECT_EQ(page.IWLabelHeader.caption(), "Options");
    EXPECT_EQ(page.IWRegion1.left(), 112);
    EXPECT_EQ(page.TIWIPhoneStyle1.homeScreenIcon(), "");
    EXPECT_EQ(page.IWCheckBox[0]->caption(), "CTI mode active");
    EXPECT_EQ(page.IWCheckBox[10]->caption(), "MobilePhone divert");
    EXPECT_EQ(page.IWLabel5.caption(), "Display number of contacts");
    EXPECT_EQ(page.IWLabel3.caption(), "Extension");
    EXPECT_EQ(page.IWLabel4.caption(), "Label");
    EXPECT_EQ(page.IWEdit1.left() - page.IWCheckBox[6]->left(), 224);
    ASSERT_EQ(page.TIWIPhoneMenu1.count(), 3);
    EXPECT_EQ(page.TIWIPhoneMenu1.selectedIndex(), 1);
    const char* const icons[] = {"icon_setup", "icon_save", "icon_close24"};
    const char* const texts[] = {"Settings", "Save", "Close"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(page.TIWIPhoneMenu1.items()[size_t(i)].captionHtml,
                  QStringLiteral("<P align=\"center\"><img src=\"/Files/Phone/%1.png\"/><BR>%2</P>")
                      .arg(icons[i], texts[i]));
    }

    // Unticking the expiry box makes its edit read-only; its value is still saved.
    browser.check(*page.IWCheckBox[7], false);
    browser.click(*page.IWCheckBox[7]);
    EXPECT_TRUE(page.IWEdit2.isReadOnly());
    EXPECT_EQ(page.IWEdit2.color(), kSilver);

    const auto timeout = browser.session()->timeout();
    browser.check(*page.IWCheckBox[6], true);
    browser.click(*page.IWCheckBox[6]);
    browser.type(page.IWEdit1, "abc");
    browser.type(page.IWEdit2, "abc");
    browser.type(page.IWEdit3, "x");
    browser.clickItem(page.TIWIPhoneMenu1, 1);
    const QString options = userColumn("C5", user).split("\r\n").value(3);
    EXPECT_EQ(substr(8, options), "0") << "the expiry box as left";
    EXPECT_EQ(substr(9, options), "15");
    EXPECT_EQ(substr(10, options), "20");
    EXPECT_EQ(substr(11, options), "30");
    EXPECT_EQ(session().a_TimpSesiune, 20);
    EXPECT_EQ(browser.session()->timeout(), timeout) << "the new session time counts from the next logon";
    EXPECT_EQ(&browser.form<TIWTabletSettings>(), &page) << "the page stays";

    browser.clickItem(page.TIWIPhoneMenu1, 2);
    EXPECT_NO_THROW(browser.form<TIWTabletDesktop>());
}

TEST_F(TabletSettings, TheSetupSavesTheEightCookiesAndReturnsToTheSettings)
{
    TIWTabletSettings& settings = openSettings();
    browser.clickItem(settings.TIWIPhoneMenu1, 0);
    TIWTabletSetup& setup = browser.form<TIWTabletSetup>();
    EXPECT_EQ(setup.width(), 360);
    EXPECT_EQ(setup.height(), 450);
    EXPECT_EQ(setup.title(), "Settings");
    EXPECT_EQ(setup.TIWIPhoneStyle1.homeScreenIcon(), "");
    EXPECT_EQ(setup.IWButton1.caption(), "Save");
    EXPECT_EQ(setup.IWButton2.caption(), "Close");
    EXPECT_EQ(setup.IWButton1.style(), wf::Button::Style::Plain);
    EXPECT_EQ(setup.IWButton1.width(), 75);
    EXPECT_EQ(setup.IWComboBox1.itemIndex(), -1) << "no device without a cookie";

    // Close writes nothing; a save with nothing changed writes all eight.
    browser.click(setup.IWButton2);
    EXPECT_EQ(familyCookies(), QStringList{});
    browser.clickItem(browser.form<TIWTabletSettings>().TIWIPhoneMenu1, 0);
    browser.click(browser.form<TIWTabletSetup>().IWButton1);
    const QStringList order{"SessionID", "SessionTrackID", "Device", "Display", "Call_GSM", "Send_SMS",
                            "DisplayASCII", "Language"};
    ASSERT_EQ(familyCookies().size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        const QString name = cookieName(order[i].toLatin1().constData());
        EXPECT_EQ(familyCookies()[i], name) << i;
        EXPECT_EQ(browser.last().cookies.value(name).days, i < 2 ? 1 : 3600) << order[i].toStdString();
        if (i < 2) {
            EXPECT_EQ(browser.last().cookies.value(name).value, "EMPTY");
        }
    }
    EXPECT_NO_THROW(browser.form<TIWTabletSettings>());
    EXPECT_TRUE(session().a_Auth) << "the session goes on";
}

}  // namespace
