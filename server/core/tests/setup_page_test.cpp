/*
 * Drives the setup page through a simulated browser and checks what it shows, which cookies it
 * writes and where it redirects. The fixture publishes its own TDataConnection through the global
 * DataConnection pointer before a page opens, and a test changes texts, cookies or the start flag
 * before calling open(). Opening the page fills the lists from cookies and the text table; a
 * button click then answers with new cookies and a redirect. The last test needs no session and
 * checks the URL helper alone.
 */
#include "setup_page.h"

#include "cookies.h"
#include "data_connection.h"
#include "server_controller.h"
#include "test_support.h"
#include "user_session.h"

#include "webforms/testing/harness.h"
#include "webforms/webforms.h"

#include <gtest/gtest.h>

using namespace vandrel::core;
namespace wf = vandrel::webforms;

namespace {

class Setup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without this flag the page answers with a redirect to /session_terminate.html instead of
        // the form.
        data.AppStarted = true;
        data.DefaultLanguage = 1;
        DataConnection = &data;
    }
    // The global must not outlive data, which is destroyed with the fixture right after this.
    void TearDown() override { DataConnection = nullptr; }

    TIWSetup& open()
    {
        browser.open("/Setup/");
        return browser.form<TIWSetup>();
    }
    // What the last answer wrote, by key.
    QString written(const char* key) const
    {
        return browser.last().cookies.value(cookies::fullName(QLatin1String(key), browser.port())).value;
    }
    void setCookie(const char* key, const QString& value)
    {
        // The port is part of the cookie name, so a cookie set here belongs to the port the
        // browser has at the moment of the call.
        browser.setCookie(cookies::fullName(QLatin1String(key), browser.port()), value);
    }

    // Members are built in declaration order: ensureApp() has to run before the objects below, and
    // app has to exist before controller and browser take a reference to it.
    bool appReady = (vandrel::test::ensureApp(), true);
    TDataConnection data;
    wf::Application app{TIWServerController::Settings()};
    TIWServerController controller{app};
    wf::testing::Harness browser{app, 8080};
};

}  // namespace

// Covers a first visit: the design's entries and captions stay when the text table is empty, and
// saving them untouched writes those defaults out as cookies.
TEST_F(Setup, WithoutCookiesOrTextsShowsTheDefaultsAndSavesThem)
{
    TIWSetup& page = open();
    EXPECT_EQ(page.IWComboBox1.itemIndex(), -1);
    EXPECT_EQ(page.IWComboBox1.items(), cookies::DeviceItems());
    EXPECT_EQ(page.IWComboBox2.items(), QStringList({"Advanced", "Simple"}));
    EXPECT_EQ(page.IWComboBox2.itemIndex(), 0);
    EXPECT_EQ(page.IWComboBox3.items(),
              QStringList({"Normal", "SIP extension", "Mobile extension", "SIP/Mobile extension"}));
    EXPECT_EQ(page.IWComboBox4.items(), QStringList({"Normal", "SMS server"}));
    EXPECT_EQ(page.IWComboBox6.text(), ",");
    EXPECT_FALSE(page.IWCheckBox1.isChecked());
    EXPECT_EQ(page.IWLabel1.caption(), "Device type");
    EXPECT_EQ(page.IWLabel6.caption(), "Pause dialing");
    EXPECT_EQ(page.IWButton1.caption(), "Save");
    EXPECT_EQ(page.IWButton2.caption(), "Close");
    // No language names: an empty list that keeps the design's index 0.
    EXPECT_TRUE(page.IWComboBox5.items().isEmpty());
    EXPECT_EQ(page.IWComboBox5.itemIndex(), 0);

    const auto& a = browser.click(page.IWButton1);
    EXPECT_EQ(a.kind, wf::AnswerKind::Redirect);
    EXPECT_EQ(a.redirect, "http://localhost:8080");
    // The lists are saved as indexes, not texts: no device chosen gives "-1", and the "," shown
    // for the pause is entry 1. Language is "0" although its list is empty, because the index is
    // saved as it stands.
    const std::pair<const char*, const char*> expected[] = {
        {"Device", "-1"},  {"Display", "0"}, {"Call_GSM", "0"},   {"Send_SMS", "0"},
        {"DisplayASCII", "False"}, {"Language", "0"}, {"Pause_Dial", "1"},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(written(key), value) << key;
        EXPECT_EQ(a.cookies.value(cookies::fullName(QLatin1String(key), 8080)).days, 3600) << key;
    }
    EXPECT_EQ(app.sessionCount(), 0) << "saving ends the session";
}

TEST_F(Setup, TextsComeFromGroupZeroInTheCookiesLanguage)
{
    // A row of the table is one text and a column is one language, while row 0 holds the language
    // names themselves. With the Language cookie at "1", row 261 yields "Device kind". IWLabel2
    // gets no row here, so it keeps its design caption.
    data.TextTable[0] = QStringList{QString::fromUtf8("Română"), "English", "Deutsch"};
    data.TextTable[261] = QStringList{"Tip dispozitiv", "Device kind"};
    data.TextTable[267] = QStringList{"Avansat", "Rich"};
    data.TextTable[268] = QStringList{"Simplu", "Plain"};
    data.TextTable[275] = QStringList{"Salvare", "Store"};
    setCookie("Language", "1");
    // Reading accepts the lower-case form, while saving writes "True", as the end of this test
    // shows.
    setCookie("DisplayASCII", "true");
    TIWSetup& page = open();
    EXPECT_EQ(page.IWLabel1.caption(), "Device kind");
    EXPECT_EQ(page.IWLabel2.caption(), "Display mode");
    EXPECT_EQ(page.IWComboBox2.items(), QStringList({"Rich", "Plain"}));
    EXPECT_EQ(page.IWButton1.caption(), "Store");
    EXPECT_EQ(page.IWComboBox4.items(), QStringList({"Normal", "SMS server"})) << "the design entries stay";
    EXPECT_EQ(page.IWComboBox5.items(), QStringList({"Romana", "English", "Deutsch"})) << "ASCII-converted";
    EXPECT_EQ(page.IWComboBox5.itemIndex(), 1);
    EXPECT_TRUE(page.IWCheckBox1.isChecked());

    browser.select(page.IWComboBox5, 2);
    browser.click(page.IWButton1);
    EXPECT_EQ(written("Language"), "2");
    EXPECT_EQ(written("DisplayASCII"), "True");
}

// A cookie counts only if it is exactly the text of an index in the list, or "-1" for no choice.
// Anything else falls back to the list's own default: -1 for the device, 0 for display and
// Call_GSM, 1 for the pause.
TEST_F(Setup, CookiesPreselectTheListsOnlyWithExactValues)
{
    struct Row {
        const char* name;
        const char* device;
        const char* display;
        const char* callGsm;
        const char* pause;
        int deviceIndex, displayIndex, callGsmIndex, pauseIndex;
    };
    // "2" is one past the end of the two display entries, so index 0 is used. "01" would be 1 if
    // it were parsed as a number, yet it also ends at 0, and the leading space in " 3" rules out
    // device 3.
    const Row rows[] = {
        {"listed values", "3", "1", "2", "0", 3, 1, 2, 0},
        {"none chosen", "-1", "-1", "-1", "-1", -1, -1, -1, -1},
        {"beyond the lists", "14", "2", "4", "2", -1, 0, 0, 1},
        {"not exact", " 3", "01", "x", "", -1, 0, 0, 1},
    };
    for (const Row& r : rows) {
        // A new browser for each row keeps the cookies and session of the previous row out of this
        // one.
        wf::testing::Harness b(app, 8080);
        // Names are spelled out here instead of being built with fullName(), which pins the stored
        // format: prefix, key, port.
        b.setCookie("Trovel_Vandrel_Device_8080", r.device);
        b.setCookie("Trovel_Vandrel_Display_8080", r.display);
        b.setCookie("Trovel_Vandrel_Call_GSM_8080", r.callGsm);
        b.setCookie("Trovel_Vandrel_Pause_Dial_8080", r.pause);
        // Stays valid in all rows, to show that a bad value in one cookie does not disturb another
        // list.
        b.setCookie("Trovel_Vandrel_Send_SMS_8080", "1");
        TIWSetup& page = b.open<TIWSetup>("/Setup/");
        EXPECT_EQ(page.IWComboBox1.itemIndex(), r.deviceIndex) << r.name;
        EXPECT_EQ(page.IWComboBox2.itemIndex(), r.displayIndex) << r.name;
        EXPECT_EQ(page.IWComboBox3.itemIndex(), r.callGsmIndex) << r.name;
        EXPECT_EQ(page.IWComboBox6.itemIndex(), r.pauseIndex) << r.name;
        EXPECT_EQ(page.IWComboBox4.itemIndex(), 1) << r.name;
    }
}

TEST_F(Setup, CookiesOfTheHttpPortAreNotSeenOnTheHttpsPort)
{
    // Has to come before setPort(), since the helper names the cookie after the current port,
    // 8080.
    setCookie("Device", "2");
    browser.setPort(8090);
    browser.setSecure(true);
    TIWSetup& page = open();
    EXPECT_EQ(page.IWComboBox1.itemIndex(), -1);
    browser.click(page.IWButton1);
    EXPECT_EQ(browser.last().redirect, "https://localhost:8090");
    EXPECT_TRUE(browser.last().cookies.value("Trovel_Vandrel_Device_8090").secure);
}

// IWButton2 does not save the form: it overwrites the preferences with reset values and ends the
// session. The reset differs from saved defaults in two keys, Language "-1" instead of "0" and
// Pause_Dial "0" instead of "1".
TEST_F(Setup, ClearResetsThePreferencesAndRoutingFallsToTheUserAgent)
{
    setCookie("Device", "2");
    setCookie("Language", "0");
    setCookie("Pause_Dial", "1");
    TIWSetup& page = open();
    EXPECT_EQ(page.IWComboBox1.itemIndex(), 2);
    const auto& a = browser.click(page.IWButton2);
    EXPECT_EQ(a.redirect, "http://localhost:8080");
    const std::pair<const char*, const char*> expected[] = {
        {"Device", "-1"},  {"Display", "0"}, {"Call_GSM", "0"},   {"Send_SMS", "0"},
        {"DisplayASCII", "False"}, {"Language", "-1"}, {"Pause_Dial", "0"},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(written(key), value) << key;

    // With Device back at "-1" the user agent decides the route. It takes two requests, because
    // the first one still carries the old session's cookie and is sent to the start address.
    browser.setUserAgent("Mozilla/5.0 (Linux; Android 4.1; GT-I9300)");
    EXPECT_EQ(browser.open("/").redirect, "/$/start/") << "the cookie of the ended setup session";
    EXPECT_EQ(browser.open("/$/start/").redirect, "/Android");

    // The next session takes the server's language and "p" as the pause.
    TIWUserSession s(true, 3);
    // "-1" selects no language, so a_Language ends as the 3 given to the constructor; pause entry
    // 0 is "p".
    cookies::readPageCookies(s, browser.cookie("Trovel_Vandrel_Language_8080"), QString());
    cookies::readDialCookies(s, browser.cookie("Trovel_Vandrel_Pause_Dial_8080"), QString(), QString());
    EXPECT_EQ(s.a_Language, 3);
    EXPECT_EQ(s.a_PauseDial, "p");
}

TEST_F(Setup, BeforeTheDatabaseIsConnectedNothingIsShownOrWritten)
{
    // Overrides the fixture's flag, and must do so before the page is opened.
    data.AppStarted = false;
    const auto& a = browser.open("/Setup/");
    EXPECT_EQ(a.redirect, "/session_terminate.html");
    for (const auto& [name, c] : a.cookies.toStdMap())
        EXPECT_FALSE(name.startsWith("Trovel_Vandrel_Device") || name.startsWith("Trovel_Vandrel_Language")) << name.toStdString();
    EXPECT_EQ(app.sessionCount(), 0);
}

// Everything from the path onwards is cut, and input without a path comes back whole. The
// bracketed row checks that colons inside an IPv6 host are not mistaken for the port separator.
TEST(SetupPage, GetURLBaseFullKeepsSchemeHostAndPort)
{
    const std::pair<const char*, const char*> rows[] = {
        {"https://phones.example:8090/iPhone/index.html", "https://phones.example:8090"},
        {"http://phones.example:8080", "http://phones.example:8080"},
        {"http://phones.example/Setup/", "http://phones.example"},
        {"http://phones.example", "http://phones.example"},
        {"http://[::1]:8080/x", "http://[::1]:8080"},
        {"", ""},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(TIWSetup::GetURLBaseFull(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}
