#include "record_key.h"

#include <QRandomGenerator>

namespace vandrel {

static QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

QString makeRecordKey(const QDateTime& moment, const std::array<int, 4>& randoms)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    QString key = QString::number(d.year()) + pad(d.month(), 2) + pad(d.day(), 2) + pad(t.hour(), 2)
        + pad(t.minute(), 2) + pad(t.second(), 2) + pad(t.msec(), 3);
    for (int r : randoms)
        key += pad(((r % 100) + 100) % 100, 2);
    return key;
}

QString CodRec()
{
    // One clock reading for date and time, so that a key made at midnight
    // cannot pair the new date with the old day's time.
    const QDateTime now = QDateTime::currentDateTime();
    // QRandomGenerator::global() is thread-safe.
    auto* rng = QRandomGenerator::global();
    return makeRecordKey(now, {int(rng->bounded(100)), int(rng->bounded(100)), int(rng->bounded(100)),
                               int(rng->bounded(100))});
}

}  // namespace vandrel
