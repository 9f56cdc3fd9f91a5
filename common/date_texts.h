#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// The system's fixed date, time and number texts. They never depend on the
// computer's regional settings, and nothing here changes process-wide state.
namespace vandrel {

inline QString formatDate(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
inline QString formatTime(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss")); }
inline QString formatDateTime(const QDateTime& dt)
{
    return formatDate(dt.date()) + QLatin1Char(' ') + formatTime(dt.time());
}

// A date-time text written by formatDateTime; invalid when it is not one.
QDateTime parseDateTime(const QString& text);

// A number with "." as decimal and "," as thousands separator.
QString formatNumber(double value, int decimals, bool thousands = false);

}  // namespace vandrel
