/*
 * Stores a weekly timetable of interface styles and works out which style applies. CautaStilApp
 * finds the style in force at a given moment, while StyleSwitch::tick reports a change only in an
 * hour that has a slot of its own. Hours are held as list positions, one more than the clock hour,
 * with 0 for an empty slot. Days and slots count from 1 in the settings keys and from 0 in the
 * arrays.
 */
#include "style_schedule.h"

#include "settings_store.h"

#include <QStringList>

namespace vandrel::desktop {

QString dayKey(int day) { return QStringLiteral("StyleApp Day%1").arg(day); }
// Slot 2 of day 3 is stored under "StyleApp Time2Day3".
QString hourKey(int slot, int day) { return QStringLiteral("StyleApp Time%1Day%2").arg(slot).arg(day); }
QString typeKey(int slot, int day) { return QStringLiteral("StyleApp Type%1Day%2").arg(slot).arg(day); }

WeeklySchedule WeeklySchedule::load(SettingsStore& store)
{
    WeeklySchedule s;
    for (int d = 1; d <= kScheduleDays; ++d) {
        s.days[size_t(d - 1)] = store.GetParam_Boolean(dayKey(d), false);
        for (int k = 1; k <= kScheduleSlots; ++k) {
            s.hour[size_t(d - 1)][size_t(k - 1)] = store.GetParam_Integer(hourKey(k, d), 0);
            s.type[size_t(d - 1)][size_t(k - 1)] = store.GetParam_Integer(typeKey(k, d), 0);
        }
    }
    s.active = store.GetParam_Boolean(QStringLiteral("Change style active"), false);
    return s;
}

void WeeklySchedule::save(SettingsStore& store) const
{
    for (int d = 1; d <= kScheduleDays; ++d)
        store.SetParam_Boolean(dayKey(d), days[size_t(d - 1)]);
    for (int d = 1; d <= kScheduleDays; ++d) {
        for (int k = 1; k <= kScheduleSlots; ++k)
            store.SetParam_Integer(hourKey(k, d), hour[size_t(d - 1)][size_t(k - 1)]);
        for (int k = 1; k <= kScheduleSlots; ++k)
            store.SetParam_Integer(typeKey(k, d), type[size_t(d - 1)][size_t(k - 1)]);
    }
    store.SetParam_Boolean(QStringLiteral("Change style active"), active);
}

WeeklySchedule WeeklySchedule::builtIn()
{
    // These are list positions: 1 is 00:00, 8 is 07:00 and 24 is 23:00.
    static constexpr std::array<int, kScheduleSlots> hours{1, 8, 10, 18, 21, 24};
    static constexpr std::array<int, kScheduleSlots> types{3, 2, 1, 2, 3, 2};
    WeeklySchedule s;
    s.days.fill(true);
    s.hour.fill(hours);
    s.type.fill(types);
    return s;
}

QString hourItemText(int index)
{
    if (index < 1 || index > 24)
        return QString();
    return QStringLiteral("%1:00:00").arg(index - 1, 2, 10, QLatin1Char('0'));
}

// Drops the minutes, so 09:47 gives "09:00:00", the same text as hourItemText(10).
QString hourText(const QTime& time) { return QStringLiteral("%1:00:00").arg(time.hour(), 2, 10, QLatin1Char('0')); }

std::optional<int> CautaStilApp(const WeeklySchedule& schedule, const QDateTime& now)
{
    if (!schedule.active)
        return std::nullopt;
    const int n = now.time().hour() + 1;
    const int d = now.date().dayOfWeek();
    if (d < 1 || d > kScheduleDays || !schedule.days[size_t(d - 1)])
        return std::nullopt;
    int c = 0, b = 0;
    for (int k = 0; k < kScheduleSlots; ++k) {
        const int t = schedule.hour[size_t(d - 1)][size_t(k)];
        // The latest hour already reached wins, whatever the order of the slots, and on equal
        // hours the later slot. With the built-in hours, 09:30 gives n = 10, so 1, 8 and 10
        // qualify and the style is 1. Before the day's first slot there is no result.
        if (t > 0 && t >= c && t <= n) {
            c = t;
            b = schedule.type[size_t(d - 1)][size_t(k)];
        }
    }
    if (b > 0)
        return b;
    return std::nullopt;
}

bool VerificaStil(const WeeklySchedule& schedule, int day, const QString& text)
{
    if (day < 1 || day > kScheduleDays || !schedule.days[size_t(day - 1)])
        return false;
    QStringList hours;
    for (int index : schedule.hour[size_t(day - 1)])
        hours << hourItemText(index);
    // The "#" keeps neighbouring hours apart, so a full text such as "09:00:00" matches just a
    // whole entry.
    return hours.join(QLatin1Char('#')).contains(text);
}

std::optional<int> slotStyle(const WeeklySchedule& schedule, int day, const QString& text)
{
    if (day < 1 || day > kScheduleDays)
        return std::nullopt;
    // With the same hour in two slots, the first one decides.
    for (int k = 0; k < kScheduleSlots; ++k)
        if (hourItemText(schedule.hour[size_t(day - 1)][size_t(k)]) == text)
            return schedule.type[size_t(day - 1)][size_t(k)];
    return std::nullopt;
}

std::optional<int> StyleSwitch::tick(const WeeklySchedule& schedule, const QDateTime& now, int stilCurent)
{
    if (!schedule.active)
        return std::nullopt;
    const QString h = hourText(now.time());
    if (h == UltimaOra)
        return std::nullopt;
    const int d = now.date().dayOfWeek();
    if (!VerificaStil(schedule, d, h))
        return std::nullopt;
    // Noted before the styles are compared, so later ticks in this hour return early even if
    // nothing had to change, and a style picked by hand meanwhile is kept.
    UltimaOra = h;
    const auto style = slotStyle(schedule, d, h);
    if (!style || *style == stilCurent)
        return std::nullopt;
    return style;
}

}  // namespace vandrel::desktop
