#pragma once

// The weekly colour-style schedule: for each day up to six slots, each a
// whole hour and a style; from a slot's hour on, the program shows that
// slot's style. Kept in the settings store under 92 keys.

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>

namespace vandrel {
class SettingsStore;
}

namespace vandrel::desktop {

inline constexpr int kScheduleDays = 7;   // 1 Monday .. 7 Sunday
inline constexpr int kScheduleSlots = 6;

struct WeeklySchedule {
    bool active = false;                  // "Change style active"
    std::array<bool, kScheduleDays> days{};  // "StyleApp Day<d>"
    // Item indexes of the hour and style lists: hour 0 none, h + 1 for hour
    // h; style 0 none, 1 blue, 2 gray, 3 black; -1 when a list shows no item.
    std::array<std::array<int, kScheduleSlots>, kScheduleDays> hour{};
    std::array<std::array<int, kScheduleSlots>, kScheduleDays> type{};

    static WeeklySchedule load(SettingsStore& store);
    void save(SettingsStore& store) const;

    // Every day on, slots 00:00 black, 07:00 gray, 09:00 blue, 17:00 gray,
    // 20:00 black, 23:00 gray; the schedule itself off.
    static WeeklySchedule builtIn();
};

QString dayKey(int day);
QString hourKey(int slot, int day);
QString typeKey(int slot, int day);

// The text of hour-list item `index`: empty for 0, "hh:00:00" for hour index - 1.
QString hourItemText(int index);
// "hh:00:00" of the hour that `time` lies in.
QString hourText(const QTime& time);

// The slot in effect at `now`, from the stored settings: the style of the last
// slot (in slot order) whose hour has begun today and is not earlier than the
// slot taken before it; nothing when the schedule or the day is off, or the
// slot taken has no style.
std::optional<int> CautaStilApp(const WeeklySchedule& schedule, const QDateTime& now);

// Whether hourText is one of day's slot hours (the day box must be on).
bool VerificaStil(const WeeklySchedule& schedule, int day, const QString& hourText);

// The style index of day's first slot whose hour text is hourText.
std::optional<int> slotStyle(const WeeklySchedule& schedule, int day, const QString& hourText);

// The hourly switch: remembers the hour it last applied, so that a slot is
// applied once.
class StyleSwitch {
public:
    // The style to apply at `now`, when a slot begins in this hour and its
    // style differs from the current one (a slot without a style gives 0,
    // which selects blue).
    std::optional<int> tick(const WeeklySchedule& schedule, const QDateTime& now, int stilCurent);
    QString UltimaOra = QStringLiteral("00:00:00");
};

}  // namespace vandrel::desktop
