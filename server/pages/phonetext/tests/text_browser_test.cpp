// The text phone as a text browser shows it: a new user's first minutes
// (log on, open a phonebook, open a contact, dial through the question,
// change a setting) with every answer laid out by w3m (-dump), which places
// nothing, runs no script and shows what it cannot hide; and the same pages
// in lynx (-dump), which prints every button and what it carries. Skipped
// where the browser is not installed (scripts/install-deps installs both).

#include "phonetext/tests/phonetext_fixture.h"
#include "shared/tests/text_browsers.h"

#include "phonetext/phonetext_settings.h"
#include "phonetext/phonetext_users.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextAgenda;
using phonetext::TIWPhoneTextDesktop;
using phonetext::TIWPhoneTextSettings;

namespace {

class TextPhoneInTextBrowser : public PhoneTextTest {
protected:
    explicit TextPhoneInTextBrowser(TextBrowser textBrowser) : textBrowser_(std::move(textBrowser)) {}
    void SetUp() override
    {
        if (!textBrowser_.installed())
            GTEST_SKIP() << textBrowser_.name().toStdString() << " is not installed";
        browser.setScript(false);
    }

    // The last answer as the browser shows it, one line per entry, blanks trimmed.
    QStringList dumped() { return textBrowser_.dump(browser.last().body); }
    static int lineOf(const QStringList& lines, const QString& start)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(start))
                return i;
        return -1;
    }
    static int lineWith(const QStringList& lines, const QString& text)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(text))
                return i;
        return -1;
    }

private:
    TextBrowser textBrowser_;
};

class TextPhoneInW3m : public TextPhoneInTextBrowser {
protected:
    TextPhoneInW3m() : TextPhoneInTextBrowser(TextBrowser::w3m()) {}
};

// lynx and w3m by turns.
class TextPhoneInLynxOrW3m : public TextPhoneInTextBrowser, public ::testing::WithParamInterface<const char*> {
protected:
    TextPhoneInLynxOrW3m()
        : TextPhoneInTextBrowser(GetParam() == std::string_view("lynx") ? TextBrowser::lynx() : TextBrowser::w3m())
    {
    }
};

}  // namespace

TEST_F(TextPhoneInW3m, ANewUsersFirstMinutesReadAsTheyShould)
{
    startUserLines();
    addTheUser();
    contact(kPersonalAgenda, QStringLiteral("Ana Pop"), QStringLiteral("Acme"), {}, {{5, QStringLiteral("0211234")}});

    // The logon: each caption over its box, the buttons apart.
    auto& logon = openNew<PhoneTextPages::Logon>(QStringLiteral("/Text/"));
    QStringList page = dumped();
    const int login = lineOf(page, QStringLiteral("User name:"));
    ASSERT_GE(login, 0) << page.join('\n').toStdString();
    EXPECT_TRUE(page.value(login + 1).startsWith(QLatin1Char('['))) << "the box under its caption";
    EXPECT_TRUE(page.contains(QStringLiteral("About Help Exit"))) << page.join('\n').toStdString();
    browser.type(logon.TIWUserName, QStringLiteral("ion"));
    browser.type(logon.TIWPassword, QStringLiteral("pw"));
    browser.enter();
    auto& desktop = browser.form<TIWPhoneTextDesktop>();

    // The phonebook: the list and its menu, none of the boxes it hides.
    browser.click(desktop.IWButton1);
    auto& agenda = browser.form<TIWPhoneTextAgenda>();
    page = dumped();
    EXPECT_TRUE(page.join('\n').contains(QStringLiteral("Ana Pop"))) << page.join('\n').toStdString();
    for (const char* hidden : {"Search contact", "Add contact", "Do you want", "Company phone 1"})
        EXPECT_FALSE(page.join('\n').contains(QLatin1String(hidden))) << hidden;

    // The contact: each caption with its field, the actions of the phone.
    browser.clickItem(agenda.TIWIPhoneList1, 1);
    page = dumped();
    const int phone = lineOf(page, QStringLiteral("Company phone 1"));
    ASSERT_GE(phone, 0) << page.join('\n').toStdString();
    EXPECT_TRUE(page.value(phone + 1).startsWith(QStringLiteral("[0211234"))) << page.join('\n').toStdString();
    EXPECT_TRUE(page.join('\n').contains(QStringLiteral("CTI Phone")));
    EXPECT_FALSE(page.join('\n').contains(QStringLiteral("Do you want")));

    // Its "CTI Phone" asks; the question reads as one, its buttons apart,
    // and the page opens there.
    browser.click(agenda.actions().label(IconKind::CtiPhone, 1));
    page = dumped();
    const int question = lineOf(page, QStringLiteral("Do you want to dial number:"));
    ASSERT_GE(question, 0) << page.join('\n').toStdString();
    EXPECT_EQ(page.value(question + 1), QStringLiteral("0211234"));
    EXPECT_EQ(page.value(question + 2), QStringLiteral("Ana Pop"));
    EXPECT_TRUE(page.value(question + 3).startsWith(QStringLiteral("Dial"))) << page.join('\n').toStdString();
    EXPECT_TRUE(page.value(question + 3).endsWith(QStringLiteral(" Cancel"))) << page.join('\n').toStdString();
    EXPECT_EQ(browser.last().postedTo, QStringLiteral("/Text/#IWRegionCTI"));
    browser.click(agenda.actions().region().IWButtonTel1);
    deliver();
    ASSERT_EQ(exchange->calls().size(), 1);
    EXPECT_EQ(exchange->calls().first().calledNumber, "0211234");

    // A setting: the forward of the desk telephone, its box under its
    // switch, one save.
    browser.click(agenda.LeftButton);
    browser.clickItem(agenda.TIWIPhoneMenu1, 6);
    browser.click(browser.form<TIWPhoneTextDesktop>().IWButton5);
    auto& settings = browser.form<TIWPhoneTextSettings>();
    page = dumped();
    const int divert = lineOf(page, QStringLiteral("[ ]DeskPhone divert"));
    ASSERT_GE(divert, 0) << page.join('\n').toStdString();
    EXPECT_TRUE(page.value(divert + 1).startsWith(QLatin1Char('['))) << page.join('\n').toStdString();
    browser.check(*settings.IWCheckBox[8], true);
    browser.type(settings.IWEdit4, QStringLiteral("204"));
    browser.click(settings.IWButton2);
    EXPECT_EQ(redirectOf("201"), "204");
    EXPECT_GE(lineOf(dumped(), QStringLiteral("[*]DeskPhone divert")), 0);
}

// What the text browsers read out is the pages' captions (lynx marks each
// button as it does on any page, "(BUTTON)"): no event a control posts, no
// Enter control ("(1)") above every page, each row of boxes on a line of its
// own.
TEST_P(TextPhoneInLynxOrW3m, ShowsTheCaptionsAndNothingOfWhatThePagesPost)
{
    startUserLines();
    options.keys = {{"204", "Sala"}};
    addTheUser();
    addUser(QStringLiteral("admin"), QStringLiteral("pw"), QStringLiteral("Administrator"), {}, {},
            QStringLiteral("Dup Login"));
    contact(kPersonalAgenda, QStringLiteral("Ana Pop"), QStringLiteral("Acme"), {}, {{5, QStringLiteral("0211234")}});
    QStringList page;
    const auto shows = [&](const char* where) {
        page = dumped();
        EXPECT_EQ(TextBrowser::internals(page), QStringList()) << where << ":\n" << page.join('\n').toStdString();
    };

    auto& logon = openNew<PhoneTextPages::Logon>(QStringLiteral("/Text/"));
    shows("logon");
    EXPECT_GE(lineOf(page, QStringLiteral("User name:")), 0);
    browser.type(logon.TIWUserName, QStringLiteral("ion"));
    browser.type(logon.TIWPassword, QStringLiteral("pw"));
    browser.enter();
    shows("desktop");
    browser.click(browser.form<TIWPhoneTextDesktop>().IWButton1);
    auto& agenda = browser.form<TIWPhoneTextAgenda>();
    shows("phonebook");
    EXPECT_GE(lineWith(page, QStringLiteral("Ana Pop")), 0);

    browser.clickItem(agenda.TIWIPhoneList1, 1);
    browser.click(agenda.actions().label(IconKind::CtiPhone, 1));
    shows("the dial question");
    EXPECT_GE(lineOf(page, QStringLiteral("Do you want to dial number:")), 0);

    // The settings' key rows and the big number of their page beside them:
    // one row a line, the number on its own.
    browser.click(agenda.LeftButton);
    browser.clickItem(agenda.TIWIPhoneMenu1, 6);
    browser.click(browser.form<TIWPhoneTextDesktop>().IWButton5);
    browser.form<TIWPhoneTextSettings>();
    shows("settings");
    const int sala = lineWith(page, QStringLiteral("204"));
    ASSERT_GE(sala, 0) << page.join('\n').toStdString();
    EXPECT_TRUE(page[sala].contains(QLatin1String("Sala")));
    EXPECT_FALSE(page[sala].contains(QRegularExpression(QStringLiteral("\\b1\\b")))) << "the row alone: " << page[sala].toStdString();
    EXPECT_GE(page.indexOf(QStringLiteral("1")), 0) << "the key page's number on a line of its own";

    // The users of an administrator.
    logOnAs(QStringLiteral("admin"), QStringLiteral("pw"));
    browser.click(browser.form<TIWPhoneTextDesktop>().IWButton7);
    browser.form<phonetext::TIWPhoneTextUsers>();
    shows("users");
}

INSTANTIATE_TEST_SUITE_P(TextBrowsers, TextPhoneInLynxOrW3m, ::testing::Values("lynx", "w3m"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
