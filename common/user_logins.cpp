/*
 * Asks the database with one SELECT whether a login is in use, telling found, not found and failed
 * apart.
 */
#include "user_logins.h"

namespace vandrel {

std::optional<bool> loginTaken(QSqlQuery q, const db::SqlDialect& d, const QString& table, const QString& login,
                               const QString& exceptKey, const std::function<bool(QSqlQuery&)>& exec,
                               const QString& keyColumn)
{
    // Table and key column are the program's own names, never typed texts.
    QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = %3")
                      .arg(table, d.lower(QStringLiteral("C0")), d.lower(QStringLiteral("?")));
    // An empty key adds neither this condition nor its value below, so placeholders and values
    // stay in step: the login first, then the key.
    if (!exceptKey.isEmpty())
        sql += QStringLiteral(" AND %1 <> ?").arg(keyColumn);
    if (!q.prepare(sql + d.limit(1)))
        return std::nullopt;
    q.addBindValue(login);
    if (!exceptKey.isEmpty())
        q.addBindValue(exceptKey);
    if (!(exec ? exec(q) : q.exec()))
        return std::nullopt;
    return q.next();
}

}  // namespace vandrel
