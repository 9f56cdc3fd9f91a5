/*
 * Gives tests their surroundings: an application object, a bounded wait, a temporary folder and
 * PostgreSQL databases. For the shared server, the environment supplies an address and
 * TempPostgresDatabase creates and drops one database on it. PrivatePostgresServer instead drives
 * a shell script; each call is a new bash process, so the object carries the values printed at the
 * start from one call to the next.
 */
#include "test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>
#include <unistd.h>

namespace vandrel::test {

QCoreApplication* ensureApp()
{
    if (!QCoreApplication::instance()) {
        // QCoreApplication keeps references to argc and argv, so both must live as long as it
        // does.
        static int argc = 1;
        static char name[] = "vandrel-test";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    return QCoreApplication::instance();
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // timeout of 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(500);
    }
    return true;
}

bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    // The mask is hexadecimal, with signal n at bit n - 1: for signal 15 the value 4000 is shifted
    // by 14 and gives 1.
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

TempAppFolder::TempAppFolder()
{
    QDir(dir_.path()).mkpath(QStringLiteral("Data"));
}

std::optional<PostgresServer> postgresServer(QString* whyNot)
{
    const QByteArray host = qgetenv("VANDREL_PG_HOST");
    if (host.isEmpty()) {
        const QByteArray why = qgetenv("VANDREL_PG_UNAVAILABLE");
        if (whyNot)
            *whyNot = why.isEmpty() ? QStringLiteral("VANDREL_PG_HOST is not set (run the tests with scripts/test)")
                                    : QString::fromLocal8Bit(why);
        return std::nullopt;
    }
    PostgresServer s;
    s.host = QString::fromLocal8Bit(host);
    s.port = qEnvironmentVariableIntValue("VANDREL_PG_PORT");
    // An unset or non-numeric variable reads as 0 and so falls back to the usual port.
    if (s.port <= 0)
        s.port = 5432;
    s.user = qEnvironmentVariable("VANDREL_PG_USER", QStringLiteral("postgres"));
    return s;
}

TempPostgresDatabase::TempPostgresDatabase(const PostgresServer& server) : server_(server)
{
    // The process number keeps parallel test programs apart and the counter the databases of one
    // program: process 4711 makes vt_4711_0, then vt_4711_1.
    static std::atomic<int> counter{0};
    name_ = QStringLiteral("vt_%1_%2").arg(::getpid()).arg(counter++);
    // Process numbers come round again, and a leftover database of the same name would make CREATE
    // fail.
    admin(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name_));
    // template0 is the template that accepts an encoding other than its own.
    ok_ = admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name_));
}

TempPostgresDatabase::~TempPostgresDatabase()
{
    // FORCE ends connections still open on the database, which would otherwise block the drop.
    if (ok_)
        admin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_));
}

bool TempPostgresDatabase::admin(const QString& sql)
{
    const QString conn = QStringLiteral("pg-admin-") + name_;
    bool ok = false;
    {
        // The inner block destroys db and q before removeDatabase, which needs the connection to
        // be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conn);
        db.setHostName(server_.host);
        db.setPort(server_.port);
        db.setUserName(server_.user);
        db.setDatabaseName(QStringLiteral("postgres"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok)
                error_ = q.lastError().text();
        } else {
            error_ = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(conn);
    return ok;
}

db::PhonebookParams TempPostgresDatabase::params() const
{
    db::PhonebookParams p;
    p.engine = db::DbEngine::PostgreSQL;
    p.host = server_.host;
    p.port = server_.port;
    p.user = server_.user;
    p.database = name_;
    return p;
}

PrivatePostgresServer::PrivatePostgresServer()
{
    QString out;
    // The start's own output goes to stderr, so that stdout holds just the four values, in the
    // order read below.
    if (!script(QStringLiteral("pg_temp_start >&2 && printf '%s\\n' \"$VANDREL_PG_PORT\" \"$pg_temp_dir\" "
                               "\"$pg_temp_user\" \"$VANDREL_PG_BIN\""),
                &out))
        return;
    const QStringList lines = out.split(QLatin1Char('\n'));
    if (lines.size() < 4) {
        error_ = QStringLiteral("pg-temp.sh said: ") + out;
        return;
    }
    dir_ = lines[1];
    user_ = lines[2];
    bin_ = lines[3];
    // Anything but a number gives 0, which ok() reports as failure.
    port_ = lines[0].toInt();
}

PrivatePostgresServer::~PrivatePostgresServer()
{
    if (!dir_.isEmpty())
        script(QStringLiteral("pg_temp_stop"));
}

// After bash -c and its command the arguments count from $0, so $3 is bin_ and $4 the port.
bool PrivatePostgresServer::kill() { return script(QStringLiteral("pg_temp_kill \"$3\"")); }

bool PrivatePostgresServer::start() { return script(QStringLiteral("pg_temp_run \"$3\" \"$4\"")); }

bool PrivatePostgresServer::script(const QString& line, QString* out)
{
    QProcess bash;
    // Values travel as arguments, not inside the command text, so blanks or quotes in a path
    // cannot break the line.
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"),
                QStringLiteral("source \"$0\" && pg_temp_dir=\"$1\" && pg_temp_user=\"$2\" && ") + line,
                QStringLiteral(VANDREL_SCRIPTS_DIR "/pg-temp.sh"), dir_, user_, bin_, QString::number(port_)});
    // A bash that cannot start, runs over two minutes, crashes or returns non-zero counts as
    // failure.
    if (!bash.waitForFinished(120000) || bash.exitStatus() != QProcess::NormalExit || bash.exitCode() != 0) {
        error_ = QString::fromLocal8Bit(bash.readAllStandardError()).trimmed();
        return false;
    }
    if (out)
        *out = QString::fromLocal8Bit(bash.readAllStandardOutput()).trimmed();
    return true;
}

}  // namespace vandrel::test
