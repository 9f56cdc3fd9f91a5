#include "contact_editing.h"

#include "shared/logic/phonebook_list.h"

#include "data_connection.h"
#include "record_key.h"
#include "user_session.h"

#include <QSqlQuery>

namespace vandrel::pages {

using core::TIWUserSession;

bool MayOpen(const TIWUserSession& s, int tipAgenda)
{
    switch (tipAgenda) {
    case kPersonalAgenda: return s.a_AccessPersonal;
    case kInternalAgenda: return s.a_AccessIntern;
    case kCommonAgenda: return s.a_AccessComun;
    default: return false;
    }
}

bool MayModify(const TIWUserSession& s, int tipAgenda)
{
    switch (tipAgenda) {
    case kPersonalAgenda: return s.a_ModifPersonal;
    case kInternalAgenda: return s.a_ModifIntern;
    case kCommonAgenda: return s.a_ModifComun;
    default: return false;
    }
}

bool AllEmpty(const ContactFields& fields)
{
    for (const QString& f : fields)
        if (!f.isEmpty())
            return false;
    return true;
}

namespace {

// A bound text: an empty field is written as an empty text, never as NULL.
QString text(const QString& v)
{
    return v.isNull() ? QStringLiteral("") : v;
}

QString newKey()
{
    return core::DataConnection ? core::DataConnection->CodRec() : CodRec();
}

// The row's own condition: its key, and in the personal phonebook its owner.
QString rowCondition(int tipAgenda)
{
    return tipAgenda == kPersonalAgenda ? QStringLiteral("CNP = ? AND C20 = ?") : QStringLiteral("CNP = ?");
}

void bindRow(QSqlQuery& q, const TIWUserSession& s, int tipAgenda, const QString& cnp)
{
    q.addBindValue(text(cnp));
    if (tipAgenda == kPersonalAgenda)
        q.addBindValue(text(s.a_UserCNP));
}

}  // namespace

AddResult AddContact(const TIWUserSession& s, const ContactFields& fields, const std::array<bool, 3>& chosen,
                     db::PhonebookDatabase* database)
{
    AddResult result;
    QStringList columns;
    for (int k = 0; k < kContactFields; ++k)
        columns << QStringLiteral("C%1").arg(k);
    columns << QStringLiteral("C20") << QStringLiteral("C21") << QStringLiteral("CNP");
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");

    for (int book = kPersonalAgenda; book <= kCommonAgenda; ++book) {
        if (!chosen[size_t(book - 1)] || !MayModify(s, book))
            continue;
        const QString key = newKey();
        core::DbOperation op = OpenPhonebook(database);
        QSqlQuery q = op.query();
        const bool prepared = op.ok() && q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                       .arg(PhonebookTable(book), columns.join(QStringLiteral(", ")),
                                                            marks.join(QStringLiteral(", "))));
        if (prepared) {
            for (const QString& f : fields)
                q.addBindValue(text(f));
            q.addBindValue(book == kPersonalAgenda ? text(s.a_UserCNP) : QStringLiteral("0"));
            q.addBindValue(QString::number(book));
            q.addBindValue(key);
        }
        if (!prepared || !op.exec(q)) {
            result.failed = true;
            return result;
        }
        result.keys[size_t(book - 1)] = key;
    }
    return result;
}

std::vector<int> ChangedColumns(const QStringList& data, const ContactFields& fields)
{
    std::vector<int> changed;
    if (data.size() < kContactDataSize)
        return changed;
    for (int k = 0; k < kContactFields; ++k)
        if (fields[size_t(k)] != data.at(k))
            changed.push_back(k);
    return changed;
}

WriteResult UpdateContact(const TIWUserSession& s, int tipAgenda, const QString& cnp, const ContactFields& fields,
                          const std::vector<int>& columns, db::PhonebookDatabase* database)
{
    if (!MayModify(s, tipAgenda))
        return WriteResult::Refused;
    if (columns.empty())
        return WriteResult::Written;
    QStringList sets;
    for (int k : columns) {
        if (k < 0 || k >= kContactFields)
            return WriteResult::Failed;
        sets << QStringLiteral("C%1 = ?").arg(k);
    }
    core::DbOperation op = OpenPhonebook(database);
    if (!op.ok())
        return WriteResult::Failed;
    QSqlQuery q = op.query();
    if (!q.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(PhonebookTable(tipAgenda), sets.join(QStringLiteral(", ")), rowCondition(tipAgenda))))
        return WriteResult::Failed;
    for (int k : columns)
        q.addBindValue(text(fields[size_t(k)]));
    bindRow(q, s, tipAgenda, cnp);
    return op.exec(q) ? WriteResult::Written : WriteResult::Failed;
}

WriteResult DeleteContact(const TIWUserSession& s, int tipAgenda, const QString& cnp, db::PhonebookDatabase* database)
{
    if (!MayModify(s, tipAgenda))
        return WriteResult::Refused;
    core::DbOperation op = OpenPhonebook(database);
    if (!op.ok())
        return WriteResult::Failed;
    QSqlQuery q = op.query();
    if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE %2").arg(PhonebookTable(tipAgenda), rowCondition(tipAgenda))))
        return WriteResult::Failed;
    bindRow(q, s, tipAgenda, cnp);
    return op.exec(q) ? WriteResult::Written : WriteResult::Failed;
}

}  // namespace vandrel::pages
