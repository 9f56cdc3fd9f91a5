/*
 * Reads and writes typed values in the Parameters table, one column per type, through the settings
 * file's connection. The getters go through read and turn its value into their type, falling back
 * on the caller's default. The setters go through write, which is a batch of one for SetParams, so
 * every change runs in a transaction. Both paths make the table first when it is missing.
 */
#include "settings_store.h"

#include <QSqlQuery>
#include <QVariant>

#include <optional>

namespace vandrel {

namespace {
// Holds one placeholder, so a statement using it must bind the key at that position.
const QString kMatch = QStringLiteral("upper(cxn) = upper(?)");
}

std::optional<QVariant> SettingsStore::read(const QString& column, const QString& key)
{
    if (!file_.ensureParametersTable())
        return std::nullopt;
    QSqlQuery q(file_.database());
    // A column name cannot be bound, so it goes in as text and must be one of the fixed names used
    // here. Should a key have several rows, the lowest rowid wins, as it does in writeOne.
    q.prepare(QStringLiteral("SELECT %1 FROM Parameters WHERE %2 ORDER BY rowid LIMIT 1").arg(column, kMatch));
    q.addBindValue(key);
    if (!q.exec() || !q.next())
        return std::nullopt;
    // A row whose column is empty still counts as found. After SetParam_String("x", "5") on a new
    // key, GetParam_Integer("x", 7) gives 0, not 7.
    return q.value(0);
}

bool SettingsStore::write(const QString& column, const QString& key, const QVariant& value)
{
    return SetParams({{column, key, value}});
}

bool SettingsStore::writeOne(QSqlQuery& q, const Setting& s)
{
    q.prepare(QStringLiteral("UPDATE Parameters SET %1 = ? WHERE rowid = "
                             "(SELECT rowid FROM Parameters WHERE %2 ORDER BY rowid LIMIT 1)")
                  .arg(s.column, kMatch));
    // The value's placeholder stands before the key's in the UPDATE; the INSERT below has them the
    // other way round.
    q.addBindValue(s.value);
    q.addBindValue(s.key);
    bool ok = q.exec();
    // No row changed means that the key is new. An UPDATE that sets the same value again still
    // counts its row.
    if (ok && q.numRowsAffected() == 0) {
        q.prepare(QStringLiteral("INSERT INTO Parameters (cxn, %1) VALUES (?, ?)").arg(s.column));
        q.addBindValue(s.key);
        q.addBindValue(s.value);
        ok = q.exec();
    }
    // Releases the statement, so that it is not still active when the caller ends the transaction.
    q.finish();
    return ok;
}

bool SettingsStore::SetParams(const std::vector<Setting>& settings)
{
    if (!file_.ensureParametersTable())
        return false;
    QSqlDatabase db = file_.database();
    // Each update-or-append pair runs in the one transaction, so two programs
    // writing a new key at once cannot both append it.
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    bool ok = true;
    for (const Setting& s : settings) {
        // The first failure ends the batch, and the ROLLBACK below also takes back the settings
        // written before it.
        if (!(ok = writeOne(q, s)))
            break;
    }
    QSqlQuery end(db);
    if (!end.exec(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK")))
        return false;
    return ok;
}

// Asks for the key's own column, so a key counts whichever type its value has.
bool SettingsStore::Param_Exists(const QString& sxn) { return read(QStringLiteral("cxn"), sxn).has_value(); }

QString SettingsStore::GetParam_String(const QString& sxn, const QString& sxr)
{
    const auto v = read(QStringLiteral("cx1"), sxn);
    return v ? v->toString() : sxr;
}
bool SettingsStore::SetParam_String(const QString& sxn, const QString& sxv)
{
    return write(QStringLiteral("cx1"), sxn, sxv);
}

int SettingsStore::GetParam_Integer(const QString& sxn, int sxr)
{
    const auto v = read(QStringLiteral("cx2"), sxn);
    return v ? v->toInt() : sxr;
}
bool SettingsStore::SetParam_Integer(const QString& sxn, int sxv) { return write(QStringLiteral("cx2"), sxn, sxv); }

double SettingsStore::GetParam_Float(const QString& sxn, double sxr)
{
    const auto v = read(QStringLiteral("cx3"), sxn);
    return v ? v->toDouble() : sxr;
}
bool SettingsStore::SetParam_Float(const QString& sxn, double sxv) { return write(QStringLiteral("cx3"), sxn, sxv); }

bool SettingsStore::GetParam_Boolean(const QString& sxn, bool sxr)
{
    const auto v = read(QStringLiteral("cx4"), sxn);
    return v ? v->toInt() != 0 : sxr;
}
bool SettingsStore::SetParam_Boolean(const QString& sxn, bool sxv)
{
    return write(QStringLiteral("cx4"), sxn, sxv ? 1 : 0);
}

// Dates and times are stored as ISO texts; an empty column reads as the
// zero value, which Qt represents as an invalid date or time.
QDate SettingsStore::GetParam_Date(const QString& sxn, const QDate& sxr)
{
    const auto v = read(QStringLiteral("cx5"), sxn);
    return v ? QDate::fromString(v->toString(), Qt::ISODate) : sxr;
}
bool SettingsStore::SetParam_Date(const QString& sxn, const QDate& sxv)
{
    return write(QStringLiteral("cx5"), sxn, sxv.toString(Qt::ISODate));
}

QTime SettingsStore::GetParam_Time(const QString& sxn, const QTime& sxr)
{
    const auto v = read(QStringLiteral("cx6"), sxn);
    return v ? QTime::fromString(v->toString(), Qt::ISODateWithMs) : sxr;
}
bool SettingsStore::SetParam_Time(const QString& sxn, const QTime& sxv)
{
    return write(QStringLiteral("cx6"), sxn, sxv.toString(Qt::ISODateWithMs));
}

QDateTime SettingsStore::GetParam_DateTime(const QString& sxn, const QDateTime& sxr)
{
    const auto v = read(QStringLiteral("cx7"), sxn);
    return v ? QDateTime::fromString(v->toString(), Qt::ISODateWithMs) : sxr;
}
bool SettingsStore::SetParam_DateTime(const QString& sxn, const QDateTime& sxv)
{
    return write(QStringLiteral("cx7"), sxn, sxv.toString(Qt::ISODateWithMs));
}

QString SettingsStore::GetParam_Memo(const QString& sxn, const QString& sxr)
{
    const auto v = read(QStringLiteral("cx8"), sxn);
    return v ? v->toString() : sxr;
}
bool SettingsStore::SetParam_Memo(const QString& sxn, const QString& sxv)
{
    return write(QStringLiteral("cx8"), sxn, sxv);
}

}  // namespace vandrel
