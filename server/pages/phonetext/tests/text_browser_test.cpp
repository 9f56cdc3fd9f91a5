// The text phone as a text browser shows it: a new user's first minutes
// (log on, open a phonebook, open a contact, dial through the question,
// change a setting) with every answer laid out by w3m (-dump), which places
// nothing, runs no script and shows what it cannot hide. Skipped where w3m
// is not installed (scripts/install-deps installs it).

#include "phonetext/tests/phonetext_fixture.h"

#include "phonetext/phonetext_settings.h"

#include <QProcess>
#include <QStandardPaths>

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using phonetext::TIWPhoneTextAgenda;
using phonetext::TIWPhoneTextDesktop;
using phonetext::TIWPhoneTextSettings;

namespace {

class TextPhoneInW3m : public PhoneTextTest {
protected:
    void SetUp() override
    {
        w3m_ = QStandardPaths::findExecutable(QStringLiteral("w3m"));
        if (w3m_.isEmpty())
            GTEST_SKIP() << "w3m is not installed";
        browser.setScript(false);
    }

    // The last answer as w3m shows it, one line per entry, blanks trimmed.
    QStringList dumped()
    {
        QProcess w3m;
        w3m.start(w3m_, {"-dump", "-T", "text/html", "-cols", "100", "-I", "UTF-8", "-O", "UTF-8"});
        w3m.write(browser.last().body.toUtf8());
        w3m.closeWriteChannel();
        EXPECT_TRUE(w3m.waitForFinished(60000));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(w3m.readAllStandardOutput()).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        return lines;
    }
    static int lineOf(const QStringList& lines, const QString& start)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].startsWith(start))
                return i;
        return -1;
    }

    QString w3m_;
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
