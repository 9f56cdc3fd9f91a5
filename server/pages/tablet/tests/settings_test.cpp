// The tablet Setup page through the headless browser: the eight cookies of
// a save (the settings page with the text tablet's: tablettext/tests/).

#include "smartphone/tests/smartphone_fixture.h"
#include "tablet/tests/tablet_fixture.h"

#include "tablet/tablet_settings.h"
#include "tablet/tablet_setup.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using tablet::TIWTabletSettings;
using tablet::TIWTabletSetup;
namespace cookies = vandrel::core::cookies;

namespace {

class TabletSettings : public TabletTest {
protected:
    TIWTabletSettings& openSettings()
    {
        browser.click(logOn().TIWAdvImage5);
        return browser.form<TIWTabletSettings>();
    }
};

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
