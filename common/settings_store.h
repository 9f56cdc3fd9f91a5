#pragma once

#include "settings_file.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <optional>
#include <vector>

class QSqlQuery;

namespace vandrel {

// The key-value table "Parameters" of the settings file: one row per key,
// one value column per type. Keys match without regard to case and keep the
// case they were first written with. Every call is its own short query, so a
// value written by another program is seen at once. Failures never throw:
// readers give their default, writers give false.
class SettingsStore {
public:
    // One value of a batch, in the column of its type.
    struct Setting {
        QString column;
        QString key;
        QVariant value;
        static Setting string(const QString& key, const QString& v) { return {QStringLiteral("cx1"), key, v}; }
        static Setting integer(const QString& key, int v) { return {QStringLiteral("cx2"), key, v}; }
        static Setting boolean(const QString& key, bool v) { return {QStringLiteral("cx4"), key, v ? 1 : 0}; }
        static Setting memo(const QString& key, const QString& v) { return {QStringLiteral("cx8"), key, v}; }
    };

    explicit SettingsStore(SettingsFile& file) : file_(file) {}

    bool Param_Exists(const QString& sxn);

    QString GetParam_String(const QString& sxn, const QString& sxr);
    bool SetParam_String(const QString& sxn, const QString& sxv);
    int GetParam_Integer(const QString& sxn, int sxr);
    bool SetParam_Integer(const QString& sxn, int sxv);
    double GetParam_Float(const QString& sxn, double sxr);
    bool SetParam_Float(const QString& sxn, double sxv);
    bool GetParam_Boolean(const QString& sxn, bool sxr);
    bool SetParam_Boolean(const QString& sxn, bool sxv);
    QDate GetParam_Date(const QString& sxn, const QDate& sxr);
    bool SetParam_Date(const QString& sxn, const QDate& sxv);
    QTime GetParam_Time(const QString& sxn, const QTime& sxr);
    bool SetParam_Time(const QString& sxn, const QTime& sxv);
    QDateTime GetParam_DateTime(const QString& sxn, const QDateTime& sxr);
    bool SetParam_DateTime(const QString& sxn, const QDateTime& sxv);
    QString GetParam_Memo(const QString& sxn, const QString& sxr);
    bool SetParam_Memo(const QString& sxn, const QString& sxv);
    // Writes every setting in one transaction: all of them, or none.
    bool SetParams(const std::vector<Setting>& settings);

private:
    // The value column of the first matching row: nullopt when no row
    // matches or the store cannot be read; a null QVariant for an empty column.
    std::optional<QVariant> read(const QString& column, const QString& key);
    bool write(const QString& column, const QString& key, const QVariant& value);
    // The update-or-append of one value, inside the caller's transaction.
    static bool writeOne(QSqlQuery& q, const Setting& s);

    SettingsFile& file_;
};

}  // namespace vandrel
