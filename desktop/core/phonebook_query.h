#pragma once

// The statements of a phonebook window over its contact data set: what it
// lists (one owner's rows in the personal phonebook, those that meet the
// search in force), sorting by a title, deleting everything listed. Every
// value is bound; the owner key and the search never reach the text of a
// statement.

#include "contact_filter.h"
#include "data_set.h"

#include "db/sql_condition.h"
#include "db/sql_dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

#include <optional>

namespace vandrel::desktop {

class PhonebookQuery {
public:
    explicit PhonebookQuery(DataSet& dataSet) : dataSet_(dataSet) {}

    // The rows of owner (every owner's without one) that meet search.
    static db::SqlCondition restriction(const std::optional<QString>& owner, const db::SqlCondition& search);

    // The engine of the data set's connection.
    db::SqlDialect dialect() const;

    // Reopens the data set on its first row, listing the rows of owner that
    // meet the search in force, in the table's order (any sort is dropped).
    bool list(const std::optional<QString>& owner, const ContactFilter& filter);
    // Reopens it sorted by a title's field (ascending, descending on a
    // second click on the same title); what it lists stays.
    bool sortBy(const QString& field);
    // Deletes exactly the rows listed, in one statement.
    bool deleteAll() { return dataSet_.removeAll(); }

private:
    DataSet& dataSet_;
};

// A user of the phonebook, as the personal window's owner list shows it.
struct PhonebookOwner {
    QString name;  // C2
    QString key;   // CNP
};

// The users in the order the server gives them; false (error says why)
// when the table cannot be read, with the users read until then.
bool readOwners(QSqlDatabase db, QVector<PhonebookOwner>& owners, QString* error = nullptr);

}  // namespace vandrel::desktop
