#include "record_key.h"

#include <QRandomGenerator>

#include <ctime>

namespace vandrel {

static QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

static QString recordKey(const QDate& d, const QTime& t, const std::array<int, 4>& randoms)
{
    QString key = QString::number(d.year()) + pad(d.month(), 2) + pad(d.day(), 2) + pad(t.hour(), 2)
        + pad(t.minute(), 2) + pad(t.second(), 2) + pad(t.msec(), 3);
    for (int r : randoms)
        key += pad(((r % 100) + 100) % 100, 2);
    return key;
}

QString makeRecordKey(const QDateTime& moment, const std::array<int, 4>& randoms)
{
    return recordKey(moment.date(), moment.time(), randoms);
}

QString CodRec()
{
    // One clock reading for date and time, so that a key made at midnight
    // cannot pair the new date with the old day's time. The system's own
    // local time, read without a QDateTime: an import makes a key per
    // contact, and QDateTime's conversion cost as much as the rest of the key.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    const QDate date(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // A leap second reads as the last second of its minute.
    const QTime time(local.tm_hour, local.tm_min, qMin(local.tm_sec, 59), int(now.tv_nsec / 1000000));
    // QRandomGenerator::global() is thread-safe.
    auto* rng = QRandomGenerator::global();
    return recordKey(date, time, {int(rng->bounded(100)), int(rng->bounded(100)), int(rng->bounded(100)),
                                  int(rng->bounded(100))});
}

}  // namespace vandrel
