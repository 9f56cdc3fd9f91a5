#pragma once

#include <QString>
#include <QVariantList>

namespace vandrel::db {

// A condition of the program's own with "?" for each value, and the values
// bound to it in order.
struct SqlCondition {
    QString sql;
    QVariantList values;

    bool isEmpty() const { return sql.isEmpty(); }

    // This condition and other must both hold.
    SqlCondition& andAlso(const SqlCondition& other)
    {
        if (other.isEmpty())
            return *this;
        sql = isEmpty() ? other.sql : QStringLiteral("(%1) AND (%2)").arg(sql, other.sql);
        values += other.values;
        return *this;
    }
};

}  // namespace vandrel::db
