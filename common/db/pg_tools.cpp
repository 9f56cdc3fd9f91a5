#include "pg_tools.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace vandrel::db {

namespace {

// libpq's connection-string quoting: the value between single quotes, with
// backslash before a quote or a backslash.
QString conninfoValue(QString value)
{
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// A password-file field: ':' and '\' escaped with a backslash.
QByteArray passwordField(const QString& value)
{
    QByteArray out;
    for (const char c : value.toUtf8()) {
        if (c == ':' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

QStringList PgTools::connectionArguments(const PhonebookParams& params, const QString& database)
{
    QStringList args;
    if (!params.host.isEmpty())
        args << QStringLiteral("--host=") + params.host;
    args << QStringLiteral("--port=%1").arg(params.port);
    if (!params.user.isEmpty())
        args << QStringLiteral("--username=") + params.user;
    // As a connection string, so that no database name is ever read as one.
    args << QStringLiteral("--dbname=dbname=") + conninfoValue(database);
    // Never wait for a password typed at a terminal.
    args << QStringLiteral("--no-password");
    return args;
}

QByteArray PgTools::passwordLine(const QString& user, const QString& password)
{
    // No login named: the tools log in as the user they run as, which only
    // a wildcard matches.
    const QByteArray login = user.isEmpty() ? QByteArray("*") : passwordField(user);
    return "*:*:*:" + login + ':' + passwordField(password) + '\n';
}

bool PgTools::run(const QString& program, const PhonebookParams& params, const QString& database,
                  const QStringList& arguments, QString* error)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 is not installed (Debian package postgresql-client)").arg(program);
        return false;
    }
    if (params.password.contains(QLatin1Char('\n')) || params.password.contains(QLatin1Char('\r'))) {
        if (error)
            *error = QStringLiteral("%1 cannot take a password with a line break").arg(program);
        return false;
    }
    // QTemporaryFile makes the file readable by its owner only, as libpq
    // requires of a password file.
    QTemporaryFile passFile;
    if (!passFile.open() || passFile.write(passwordLine(params.user, params.password)) < 0 || !passFile.flush()) {
        if (error)
            *error = QStringLiteral("cannot write a password file: %1").arg(passFile.errorString());
        return false;
    }

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PGPASSWORD", "PGSERVICE", "PGSERVICEFILE", "PGDATABASE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("PGPASSFILE"), passFile.fileName());
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));

    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(path, connectionArguments(params, database) + arguments);
    // A dump of a large phonebook takes what it takes; the window waits, as
    // it does for every operation of its own.
    if (!p.waitForStarted() || !p.waitForFinished(-1)) {
        if (error)
            *error = QStringLiteral("%1 did not run: %2").arg(program, p.errorString());
        return false;
    }
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    if (error) {
        const QString out = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        *error = out.isEmpty() ? QStringLiteral("%1 failed (exit code %2)").arg(program).arg(p.exitCode()) : out;
    }
    return false;
}

}  // namespace vandrel::db
