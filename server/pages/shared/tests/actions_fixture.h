#pragma once

// What the contact-action and call-log tests of a family share: a logged-on
// user with three extensions on the simulated exchange's lines, contacts in
// the phonebooks, the user's history columns and the location scripts.

#include "shared/logic/action_history.h"
#include "shared/logic/phonebook_list.h"
#include "shared/tests/family_fixture.h"

#include "webforms/html.h"
#include "webforms/popup_dialog.h"

#include <map>

namespace vandrel::pages::test {

template <class Pages>
class FamilyActionsTest : public FamilyTest<Pages> {
protected:
    FamilyActionsTest()
    {
        this->startUserLines();
        this->options.history = true;
    }

    // A contact of phonebook book (1 personal, 2 internal, 3 common) with
    // columns C0..C19 from cols; returns its record key. A personal contact
    // belongs to the user "ion" (added before).
    QString addContact(int book, std::map<int, QString> cols)
    {
        const QString key = CodRec();
        cols[20] = book == kPersonalAgenda ? this->user : QStringLiteral("0");
        cols[21] = QString::number(book);
        this->insertContact(book, key, std::move(cols));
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
        this->sql(QStringLiteral("UPDATE Users SET %1 = ? WHERE CNP = ?").arg(HistoryColumn(kind)), {text, this->user});
    }
    QStringList history(int kind)
    {
        core::DbOperation op = this->data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT %1 FROM Users WHERE CNP = ?").arg(HistoryColumn(kind)));
        q.addBindValue(this->user);
        return op.exec(q) && q.next() ? HistoryLines(q.value(0).toString()) : QStringList{QStringLiteral("<no row>")};
    }
    HistoryEntry newest(int kind)
    {
        const QStringList lines = history(kind);
        return lines.isEmpty() ? HistoryEntry{} : ReadHistoryLine(lines.first());
    }

    // Every history line recorded since the last call, as "kind:number".
    QStringList recorded()
    {
        QStringList out;
        for (int kind = 1; kind <= 6; ++kind) {
            for (const QString& l : history(kind))
                out << QStringLiteral("%1:%2").arg(kind).arg(ReadHistoryLine(l).number);
            setHistory(kind, {});
        }
        return out;
    }

    void hangUpAll()
    {
        // Ending one leg of an internal call ends the other.
        while (!this->exchange->calls().empty()) {
            this->exchange->hangUp(this->exchange->calls().front().id);
            this->deliver();
        }
    }

    // The captions of a popup's visible buttons, in order.
    static QStringList visible(const webforms::PhonePopup& p)
    {
        QStringList out;
        for (const auto& b : p.buttons())
            if (b.visible)
                out << b.caption;
        return out;
    }

    // The location script of url, as the last answer should carry it.
    static QString location(const QString& url) { return webforms::locationScript(url); }
    QStringList scripts() const { return this->browser.last().scripts; }
    // Calls the exchange holds, as "extension>number".
    QStringList calls()
    {
        PageTest::deliver();
        QStringList out;
        for (const auto& c : this->exchange->calls())
            out << c.extension + QLatin1Char('>') + c.calledNumber;
        return out;
    }
};

}  // namespace vandrel::pages::test
