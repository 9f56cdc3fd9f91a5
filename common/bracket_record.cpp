#include "bracket_record.h"

#include <QRegularExpression>

namespace vandrel {

static QString marker(int n) { return QLatin1Char('[') + QString::number(n) + QLatin1Char(']'); }

QString substr(int n, const QString& record)
{
    if (n < 0)
        return {};
    const qsizetype p = record.indexOf(marker(n));
    const qsizetype q = record.indexOf(marker(n + 1));
    // Positions are those of a 1-based reader; a missing marker n counts as
    // position 0, so a record holding only marker n+1 yields the text from
    // the fixed offset, as the other readers of these records do.
    const qsizetype p1 = p + 1;
    const qsizetype q1 = q + 1;
    const qsizetype s = p1 + QString::number(n).size() + 2;
    if (q1 - s <= 0)
        return {};
    return record.mid(s - 1, q1 - s);
}

int recordNumber(const QString& record, int n, int fallback)
{
    bool ok = false;
    const int v = substr(n, record).toInt(&ok);
    return ok ? v : fallback;
}

BracketRecord::BracketRecord(int fieldCount)
{
    fields_.resize(qMax(0, fieldCount));
}

BracketRecord::BracketRecord(std::initializer_list<QString> fields) : fields_(fields) {}

void BracketRecord::set(int n, const QString& value)
{
    if (n < 1)
        return;
    if (n > fields_.size())
        fields_.resize(n);
    fields_[n - 1] = value;
}

QString BracketRecord::field(int n) const
{
    return n >= 1 && n <= fields_.size() ? fields_[n - 1] : QString();
}

QString BracketRecord::text() const
{
    QString out;
    for (int i = 0; i < fields_.size(); ++i)
        out += marker(i + 1) + fields_[i];
    out += marker(int(fields_.size()) + 1);
    return out;
}

QString BracketRecord::clean(const QString& value)
{
    static const QRegularExpression markerLike(QStringLiteral("\\[[0-9]+\\]"));
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Removing one marker can join two halves into a new one ("[1[2]]").
    QString before;
    do {
        before = v;
        v.remove(markerLike);
    } while (v != before);
    return v;
}

}  // namespace vandrel
