#pragma once

// What every family's page tests share: the logon from the family's new
// logon page, and the user "ion" (password "pw") with the rights and
// options a test sets before adding it. Pages names the family's entry
// path, its logon, desktop and agenda pages and the logon button:
//   struct Pages {
//       using Logon = ...; using Desktop = ...; using Agenda = ...;
//       static constexpr const char* kPath = "/iPhone/";
//       static wf::Button& logonButton(Logon&);
//       static void prepareBrowser(wf::testing::Harness&);  // optional: the device's browser
//   };

#include "shared/tests/page_fixture.h"

#include <QRegularExpression>

#include <map>
#include <optional>
#include <utility>

namespace vandrel::pages::test {

// The text a caption of markup shows (a classic list's or menu's item).
inline QString shown(QString html)
{
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.remove(QStringLiteral("&nbsp;"));
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    html.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return html;
}

// The names of the contacts a classic list (smartphone, tablets, text
// families) shows from its cache, its fixed lines left out.
template <class Page>
QStringList classicContacts(Page& page)
{
    QStringList out;
    for (const auto& item : page.TIWIPhoneList1.items())
        if (!item.fixed)
            out << page.view().contacts().cache().entry(item.tag.toInt()).Caption;
    return out;
}

template <class Pages>
class FamilyTest : public PageTest {
protected:
    template <class... Args>
    explicit FamilyTest(Args&&... args) : PageTest(std::forward<Args>(args)...)
    {
        if constexpr (requires { Pages::prepareBrowser(browser); })
            Pages::prepareBrowser(browser);
    }

    // Logs login on from a new logon page (remember: the box to save the
    // logon, left as the page offers it when not given); the logon's answer.
    const wf::testing::Answer& logOnAs(const QString& login, const QString& password,
                                       std::optional<bool> remember = std::nullopt)
    {
        auto& logon = openNew<typename Pages::Logon>(QLatin1String(Pages::kPath));
        browser.type(logon.TIWUserName, login);
        browser.type(logon.TIWPassword, password);
        if (remember)
            browser.check(logon.IWSaveAuth, *remember);
        return browser.click(Pages::logonButton(logon));
    }

    // The simulated exchange's lines, the user's desk, soft and mobile
    // phones on 201 to 203, numbers dialled without a trunk access code.
    void startUserLines()
    {
        startLines();
        data.TrunkAccessCode.clear();
        rights.desk = QStringLiteral("201");
        rights.soft = QStringLiteral("202");
        rights.mobile = QStringLiteral("203");
    }

    // Adds the user "ion" once, with rights and options as they stand.
    void addTheUser()
    {
        if (user.isEmpty())
            user = addUser(QStringLiteral("ion"), QStringLiteral("pw"), QStringLiteral("User"), rights, options,
                           QStringLiteral("Ion Pop"));
    }

    // Logs "ion" on; the desktop page is shown.
    typename Pages::Desktop& logOn()
    {
        addTheUser();
        logOnAs(QStringLiteral("ion"), QStringLiteral("pw"));
        return browser.form<typename Pages::Desktop>();
    }

    // Logs "ion" on and opens phonebook book (1 to 3) from the desktop.
    typename Pages::Agenda& open(int book)
    {
        typename Pages::Desktop& desktop = logOn();
        wf::Image* images[] = {&desktop.TIWAdvImage1, &desktop.TIWAdvImage2, &desktop.TIWAdvImage3};
        browser.click(*images[book - 1]);
        return browser.form<typename Pages::Agenda>();
    }

    // A contact with a key of its own; returns the key. A personal contact
    // belongs to owner, the user "ion" unless given.
    QString contact(int book, const QString& name, const QString& company = {}, const QString& department = {},
                    std::map<int, QString> more = {}, const QString& owner = {})
    {
        const QString key = QStringLiteral("%1").arg(++keys_, 25, 10, QLatin1Char('0'));
        more[0] = name;
        more[1] = company;
        more[2] = department;
        more[20] = book == kPersonalAgenda ? (owner.isEmpty() ? user : owner) : QStringLiteral("0");
        insertContact(book, key, std::move(more));
        return key;
    }

    // count contacts "Row 001", "Row 002", ...
    void numbered(int book, int count)
    {
        for (int i = 1; i <= count; ++i)
            contact(book, QStringLiteral("Row %1").arg(i, 3, 10, QLatin1Char('0')));
    }

    Rights rights;
    Options options;
    // The key of "ion" once added.
    QString user;

private:
    int keys_ = 0;
};

}  // namespace vandrel::pages::test
