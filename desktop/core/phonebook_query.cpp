/*
 * Narrows, sorts and reopens a contact data set for a phonebook window, and reads the users who
 * can own contacts.
 */
#include "phonebook_query.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vandrel::desktop {

db::SqlCondition PhonebookQuery::restriction(const std::optional<QString>& owner, const db::SqlCondition& search)
{
    db::SqlCondition out;
    // No owner means no condition on C20, whereas an owner holding an empty text still restricts
    // the rows to that value.
    if (owner)
        out.andAlso({QStringLiteral("C20 = ?"), {*owner}});
    out.andAlso(search);
    return out;
}

db::SqlDialect PhonebookQuery::dialect() const { return dataSet_.dialect(); }

bool PhonebookQuery::list(const std::optional<QString>& owner, const ContactFilter& filter)
{
    dataSet_.close();
    dataSet_.setFilter(restriction(owner, filter.GetFiltru(dialect())));
    dataSet_.clearSort();
    return dataSet_.open();
}

bool PhonebookQuery::sortBy(const QString& field)
{
    dataSet_.close();
    if (!dataSet_.toggleSort(field))
        return false;
    return dataSet_.open();
}

bool readOwners(QSqlDatabase db, QVector<PhonebookOwner>& owners, QString* error)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT C2, CNP FROM Users"))) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    // Rows are appended, so entries already in owners stay in front.
    while (q.next())
        owners.push_back({q.value(0).toString(), q.value(1).toString()});
    return true;
}

}  // namespace vandrel::desktop
