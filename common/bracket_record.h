#pragma once

#include <QString>
#include <QStringList>

namespace vandrel {

// Field n of a bracket record such as "[1]a[2]b[3]": the text between the
// first marker n and the first marker n+1; empty when n+1 is missing or does
// not stand behind n. Fields are not escaped, so a field that holds a later
// marker ends there.
QString substr(int n, const QString& record);

// Builds a record of a fixed number of fields. Every marker is written, the
// closing one included, because readers take a missing marker n+1 as an
// empty field n.
class BracketRecord {
public:
    explicit BracketRecord(int fieldCount);
    BracketRecord(std::initializer_list<QString> fields);

    void set(int n, const QString& value);
    void setFlag(int n, bool on) { set(n, on ? QStringLiteral("1") : QStringLiteral("0")); }
    void setNumber(int n, long long value) { set(n, QString::number(value)); }
    QString field(int n) const;
    int fieldCount() const { return int(fields_.size()); }
    QString text() const;

    // Removes what would break a record when written into a field: line
    // breaks and anything that looks like a marker.
    static QString clean(const QString& value);

private:
    QStringList fields_;
};

// A flag read from a record: "1" is on, anything else is off.
inline bool recordFlag(const QString& record, int n) { return substr(n, record) == QLatin1String("1"); }

// A number read from a record: the field as a decimal integer, fallback when
// it does not parse.
int recordNumber(const QString& record, int n, int fallback);

}  // namespace vandrel
