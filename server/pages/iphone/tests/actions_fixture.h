#pragma once

// What the contact-action and call-log tests share: a logged-on user with
// three extensions on the simulated exchange's lines, contacts in the
// phonebooks, the user's history columns and the location scripts.

#include "shared/tests/page_fixture.h"

#include "iphone/iphone_desktop.h"
#include "iphone/iphone_logon.h"
#include "shared/action_history.h"
#include "shared/phonebook_list.h"

#include "webforms/html.h"

#include <map>
#include <ostream>

// Test messages show texts as texts.
[[maybe_unused]] static void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace vandrel::pages::test {

class ActionsTest : public PageTest {
protected:
    ActionsTest()
    {
        startLines();
        data.TrunkAccessCode.clear();
        rights.desk = QStringLiteral("201");
        rights.soft = QStringLiteral("202");
        rights.mobile = QStringLiteral("203");
        options.history = true;
    }

    // A contact of phonebook book (1 personal, 2 internal, 3 common) with
    // columns C0..C19 from cols; returns its record key.
    QString addContact(int book, const std::map<int, QString>& cols)
    {
        const QString key = CodRec();
        QStringList names, marks;
        QVariantList values;
        for (int k = 0; k <= 21; ++k) {
            names << QStringLiteral("C%1").arg(k);
            marks << QStringLiteral("?");
            values << (k == 20 ? QStringLiteral("0") : k == 21 ? QString::number(book) : cols.count(k) ? cols.at(k) : QStringLiteral(""));
        }
        names << QStringLiteral("CNP");
        marks << QStringLiteral("?");
        values << key;
        sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(PhonebookTable(book), names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
        return key;
    }

    static QString line(const QString& number, const QString& key, const QString& name, const QString& company,
                        const QString& book, const QString& when = QStringLiteral("2026-01-02 03:04:05"))
    {
        return HistoryLine({number, key, name, company, when, book});
    }
    void setHistory(int kind, const QStringList& lines)
    {
        QString text = QStringLiteral("");
        for (const QString& l : lines)
            text += l + QStringLiteral("\r\n");
        sql(QStringLiteral("UPDATE Users SET %1 = ? WHERE CNP = ?").arg(HistoryColumn(kind)), {text, user});
    }
    QStringList history(int kind)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT %1 FROM Users WHERE CNP = ?").arg(HistoryColumn(kind)));
        q.addBindValue(user);
        return op.exec(q) && q.next() ? HistoryLines(q.value(0).toString()) : QStringList{QStringLiteral("<no row>")};
    }
    HistoryEntry newest(int kind)
    {
        const QStringList lines = history(kind);
        return lines.isEmpty() ? HistoryEntry{} : ReadHistoryLine(lines.first());
    }

    void addTheUser()
    {
        if (user.isEmpty())
            user = addUser(QStringLiteral("ion"), QStringLiteral("pw"), QStringLiteral("User"), rights, options,
                           QStringLiteral("Ion Pop"));
    }
    // Logs the user on; the desktop page is shown.
    iphone::TIWiPhoneDesktop& logOn()
    {
        addTheUser();
        auto& logon = openNew<iphone::TIWiPhoneLogon>(QStringLiteral("/iPhone/"));
        browser.type(logon.TIWUserName, QStringLiteral("ion"));
        browser.type(logon.TIWPassword, QStringLiteral("pw"));
        browser.click(logon.TIWIPhoneButton1);
        return browser.form<iphone::TIWiPhoneDesktop>();
    }

    // The location script of url, as the last answer should carry it.
    static QString location(const QString& url) { return webforms::locationScript(url); }
    QStringList scripts() const { return browser.last().scripts; }
    // Calls the exchange holds, as "extension>number".
    QStringList calls()
    {
        deliver();
        QStringList out;
        for (const auto& c : exchange->calls())
            out << c.extension + QLatin1Char('>') + c.calledNumber;
        return out;
    }

    Rights rights;
    Options options;
    QString user;
};

}  // namespace vandrel::pages::test
