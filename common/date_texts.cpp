/*
 * Parses fixed date-time texts and formats numbers from their magnitude, adding the sign last.
 */
#include "date_texts.h"

#include <QRegularExpression>

#include <cmath>

namespace vandrel {

QDateTime parseDateTime(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QString formatNumber(double value, int decimals, bool thousands)
{
    QString s = QString::number(std::fabs(value), 'f', decimals);
    if (thousands) {
        qsizetype dot = s.indexOf(QLatin1Char('.'));
        if (dot < 0)
            dot = s.size();
        // Right to left, so earlier positions stay valid: 1234567 gets commas at 4, then 1.
        for (qsizetype i = dot - 3; i > 0; i -= 3)
            s.insert(i, QLatin1Char(','));
    }
    // A rounded zero gets no sign: -0.004 at two decimals gives 0.00.
    if (value < 0 && s.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        s.prepend(QLatin1Char('-'));
    return s;
}

}  // namespace vandrel
