#pragma once

// The rules on logins that every program writing a Users table keeps: a
// login is required, and it names one row only, compared without regard to
// case as the logons compare it.

#include "db/sql_dialect.h"

#include <QSqlQuery>
#include <QString>

#include <functional>
#include <optional>

namespace vandrel {

// Blanks only count as no login.
inline bool loginMissing(const QString& login) { return login.trimmed().isEmpty(); }

// Whether a row of table, other than the one whose keyColumn holds
// exceptKey (none when empty), has this login in column C0. q is a query on
// the table's database; exec runs it (the caller's way of noting failures).
// nullopt when the query fails.
std::optional<bool> loginTaken(QSqlQuery q, const db::SqlDialect& dialect, const QString& table,
                               const QString& login, const QString& exceptKey,
                               const std::function<bool(QSqlQuery&)>& exec = {},
                               const QString& keyColumn = QStringLiteral("CNP"));

}  // namespace vandrel
