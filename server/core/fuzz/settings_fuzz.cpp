/*
 * Turns fuzz input into settings rows, text rows, stored SMS lines and SMS requests, then starts
 * the data module on them. Rows are written before StartApp, which reads them. Accepted requests
 * must come out as single lines with the message unchanged but for line breaks, and a second
 * instance on the same folder must hold the same queue.
 */
#include "settings_fuzz.h"

#include "common_fuzz.h"
#include "core_test_support.h"

#include <QSqlQuery>

namespace vandrel::core {

using vandrel::fuzz::check;

namespace {

// One folder for the whole run; every input replaces its rows.
test::CoreFolder& folder()
{
    test::ensureApp();
    // Never deleted, so no destructor runs for it during exit.
    static auto* f = new test::CoreFolder(false);
    return *f;
}

// Values are bound by position, so input text never becomes SQL. A failed statement is ignored and
// its row is just absent.
void run(SettingsFile& file, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(file.database());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.exec();
}

QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

}  // namespace

void fuzzSettingsFile(const std::uint8_t* data, std::size_t size)
{
    test::CoreFolder& f = folder();
    SettingsFile& file = f.settings();
    // The DELETE and INSERT below need this table before StartApp has run.
    run(file, QStringLiteral("CREATE TABLE IF NOT EXISTS SMSQueue (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "Line TEXT NOT NULL)"),
           {});
    for (const char* table : {"Parameters", "Translate", "SMSQueue"})
        run(file, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)), {});
    f.store().SetParam_String("Clients connection port", "0");
    f.store().SetParam_String("SMS Server port", "1");

    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QStringList> sms;
    for (const QString& record : text.split(QLatin1Char('\n'))) {
        const QString body = record.mid(1);
        const QString key = body.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=": "Pa=b=c" gives key "a" and value "b=c".
        const QString value = body.section(QLatin1Char('='), 1);
        if (record.startsWith(QLatin1Char('P')))
            run(file, QStringLiteral("INSERT INTO Parameters VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {key, value, value, value, value, value, value, value, value});
        else if (record.startsWith(QLatin1Char('T')))
            run(file, QStringLiteral("INSERT INTO Translate (C0, C1) VALUES (?, ?)"), {key, value});
        else if (record.startsWith(QLatin1Char('Q')))
            run(file, QStringLiteral("INSERT INTO SMSQueue (Line) VALUES (?)"), {body});
        else if (record.startsWith(QLatin1Char('S')))
            sms << body.split(QLatin1Char('\t'));
    }

    QStringList queued;
    {
        TDataConnection dc(nullptr, test::fastOptions());
        dc.StartApp(f.appFolder());
        dc.TMstart.stop();
        dc.TMCheck.stop();
        for (QStringList fields : sms) {
            // Indexes 0 to 2 must exist; "S1" alone gives empty user, password and message.
            while (fields.size() < 4)
                fields << QString();
            // After a refusal, last() would be an earlier line or none.
            if (!dc.TrimiteSMS(fields[1], fields[2], fields[0], fields.mid(3).join(QLatin1Char('\t'))))
                continue;
            // The gateway reads one line, and the message after three commas.
            const QString line = dc.smsQueue().last();
            check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
            check(line.section(QLatin1Char(','), 3) == oneLine(fields.mid(3).join(QLatin1Char('\t'))));
        }
        // Copied before dc is destroyed, which happens before the second instance starts.
        queued = dc.smsQueue();
    }
    // A restart sends what waited, as it waited.
    TDataConnection restarted(nullptr, test::fastOptions());
    restarted.StartApp(f.appFolder());
    restarted.TMstart.stop();
    check(restarted.smsQueue() == queued);
}

}  // namespace vandrel::core
