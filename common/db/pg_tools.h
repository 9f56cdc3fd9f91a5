#pragma once

#include "phonebook_database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vandrel::db {

// pg_dump and pg_restore for a database of a PostgreSQL server. They run
// without a shell, every value as an argument of its own in the form
// --option=value; the password reaches them through a temporary password
// file that only its owner can read, never on a command line or in the
// environment.
class PgTools {
public:
    // Runs program ("pg_dump", "pg_restore", found on PATH) with the
    // connection to database on the server of params and then arguments.
    static bool run(const QString& program, const PhonebookParams& params, const QString& database,
                    const QStringList& arguments, QString* error);

    // The connection arguments (no password).
    static QStringList connectionArguments(const PhonebookParams& params, const QString& database);
    // The password file's line for any host, port and database (and any
    // login when user is empty).
    static QByteArray passwordLine(const QString& user, const QString& password);
};

}  // namespace vandrel::db
