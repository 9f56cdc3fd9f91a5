/*
 * Checks the colour palettes of the styles and the weekly schedule that chooses a style by day and
 * hour. CautaStilApp() finds the style in effect at a given moment, while StyleSwitch::tick()
 * reports a change when a slot's hour comes. Both read the same WeeklySchedule, which is also
 * saved to the settings and loaded back. Days count from Monday as 0, and each has six slots with
 * an hour and a style.
 */
#include "colour_styles.h"
#include "settings_store.h"
#include "style_schedule.h"

#include "test_support.h"

#include <gtest/gtest.h>

using namespace vandrel;
using namespace vandrel::desktop;

TEST(ColourStyles, EachStyleHasItsColours)
{
    // tip is the style asked for and style the one that results. Numbers outside 1 to 3, such as
    // 0, 4 or -1, fall back to style 1 with its full set of colours.
    struct Case {
        int tip;
        int style;
        WinColour form, button, buttonText, gridTitle, label, grid, alternative, fixed, cellText;
    } cases[] = {
        {1, 1, 15780518, 14983267, kNavy, kNavy, kNavy, 16378331, 15587784, 14399641, kNavy},
        {2, 2, 13815240, 9539985, kBlack, kBlack, kBlack, 15460583, 13749706, 11248798, kBlack},
        {3, 3, 10329501, 6316128, kBlack, kWhite, kBlack, 14736343, 13683140, 8158332, kBlack},
        {0, 1, 15780518, 14983267, kNavy, kNavy, kNavy, 16378331, 15587784, 14399641, kNavy},
        {4, 1, 15780518, 14983267, kNavy, kNavy, kNavy, 16378331, 15587784, 14399641, kNavy},
        {-1, 1, 15780518, 14983267, kNavy, kNavy, kNavy, 16378331, 15587784, 14399641, kNavy},
        {6, 1, 15780518, 14983267, kNavy, kNavy, kNavy, 16378331, 15587784, 14399641, kNavy},
    };
    for (const Case& c : cases) {
        const PaletaCulori p = paletteForStyle(c.tip);
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(p.StilCurent, c.style);
        EXPECT_EQ(p.CuloareForm, c.form);
        EXPECT_EQ(p.CuloareButon, c.button);
        EXPECT_EQ(p.CuloareTextButon, c.buttonText);
        // The text of an active button keeps the normal button's text colour, and the active
        // button has one colour in all styles.
        EXPECT_EQ(p.CuloareTextButonActiv, c.buttonText);
        EXPECT_EQ(p.CuloareButonActiv, 7782911u);
        EXPECT_EQ(p.CuloareTitluGrid, c.gridTitle);
        EXPECT_EQ(p.CuloareEticheta, c.label);
        EXPECT_EQ(p.CuloareGrid, c.grid);
        EXPECT_EQ(p.CuloareGridAlternativ, c.alternative);
        EXPECT_EQ(p.CuloareGridFix, c.fixed);
        EXPECT_EQ(p.CuloareTextGrid, c.cellText);
    }
    // The first record is odd and takes the alternative colour.
    const PaletaCulori black = paletteForStyle(3);
    EXPECT_EQ(rowColour(black, 1), black.CuloareGridAlternativ);
    EXPECT_EQ(rowColour(black, 2), black.CuloareGrid);
    EXPECT_EQ(redOf(kSelectedCell), 254);
    EXPECT_EQ(greenOf(kSelectedCell), 235);
    EXPECT_EQ(blueOf(kSelectedCell), 169);
}

namespace {

// A Monday.
QDateTime monday(int hour, int minute = 0) { return QDateTime(QDate(2024, 3, 4), QTime(hour, minute)); }

// Sets the switch explicitly, so the cases test the slots themselves; the ones for a schedule that
// is off clear it again.
WeeklySchedule builtInOn()
{
    WeeklySchedule s = WeeklySchedule::builtIn();
    s.active = true;
    return s;
}

}  // namespace

TEST(StyleSchedule, CautaStilAppTakesTheSlotInEffect)
{
    WeeklySchedule earlierHourSkipped = builtInOn();
    // Hours are stored one higher than the clock, because 0 marks an unused slot: 10 is 09:00 and
    // 8 is 07:00. At 10:00 both slots have begun, but the second has the earlier hour and doesn't
    // replace the first, so the result is 1.
    earlierHourSkipped.hour[0] = {10, 8, 0, 0, 0, 0};  // 09:00 blue, then 07:00 gray
    earlierHourSkipped.type[0] = {1, 2, 0, 0, 0, 0};
    WeeklySchedule noStyle = builtInOn();
    // At 08:30 the 08:00 slot is the one in effect. Its type 0 gives no style at all, and the
    // search does not go back to the gray of 07:00.
    noStyle.hour[0] = {8, 9, 0, 0, 0, 0};  // 07:00 gray, then 08:00 without style
    noStyle.type[0] = {2, 0, 0, 0, 0, 0};
    WeeklySchedule dayOff = builtInOn();
    dayOff.days[0] = false;
    WeeklySchedule off = builtInOn();
    off.active = false;

    struct Case {
        const char* name;
        WeeklySchedule schedule;
        QDateTime now;
        std::optional<int> style;
    } cases[] = {
        {"08:30 takes 07:00 gray", builtInOn(), monday(8, 30), 2},
        {"09:00 takes blue", builtInOn(), monday(9), 1},
        {"00:10 takes the first slot", builtInOn(), monday(0, 10), 3},
        {"23:59 takes the last slot", builtInOn(), monday(23, 59), 2},
        {"an earlier hour after a taken slot is skipped", earlierHourSkipped, monday(10), 1},
        {"a slot without a style leaves the configured style", noStyle, monday(8, 30), std::nullopt},
        {"a day that is off", dayOff, monday(12), std::nullopt},
        {"the schedule off", off, monday(12), std::nullopt},
    };
    WeeklySchedule late = builtInOn();
    // The first slot starts at 07:00, so at 05:00 nothing applies, and the last slot of the day
    // before is not carried over.
    late.hour[0] = {8, 0, 0, 0, 0, 0};
    EXPECT_EQ(CautaStilApp(late, monday(5)), std::nullopt) << "the day's first slot has not begun";
    for (const Case& c : cases)
        EXPECT_EQ(CautaStilApp(c.schedule, c.now), c.style) << c.name;
}

TEST(StyleSchedule, TheTimerSwitchesOncePerSlotHour)
{
    WeeklySchedule s = builtInOn();
    StyleSwitch timer;
    EXPECT_EQ(timer.tick(s, monday(8, 30), 2), std::nullopt) << "08:00 is no slot hour";
    // The last argument is the style now in use. A style comes back only when the time is a slot's
    // hour and the slot's style differs from it.
    EXPECT_EQ(timer.tick(s, monday(9, 0), 2), 1) << "09:00 switches to blue";
    EXPECT_EQ(timer.UltimaOra, "09:00:00");
    // The style passed is still 2, so comparing styles would switch again. It is the hour kept in
    // UltimaOra that stops it.
    EXPECT_EQ(timer.tick(s, monday(9, 0), 2), std::nullopt) << "the same hour is not applied twice";
    EXPECT_EQ(timer.tick(s, monday(17, 0), 2), std::nullopt) << "the slot's style is the current one";
    // The hour is noted even when the slot asks for the style already in use.
    EXPECT_EQ(timer.UltimaOra, "17:00:00");

    WeeklySchedule noStyle = builtInOn();
    noStyle.type[0][2] = 0;
    StyleSwitch other;
    // Unlike CautaStilApp(), which returns nothing for such a slot, the timer returns 0, and
    // paletteForStyle(0) gives the blue palette. Each of these checks takes a new StyleSwitch,
    // since a remembered 09:00 would give no switch for the wrong reason.
    EXPECT_EQ(other.tick(noStyle, monday(9, 0), 3), 0) << "a slot without a style selects blue";
    noStyle.days[0] = false;
    StyleSwitch third;
    EXPECT_EQ(third.tick(noStyle, monday(9, 0), 3), std::nullopt) << "the day is off";
    s.active = false;
    StyleSwitch fourth;
    EXPECT_EQ(fourth.tick(s, monday(9, 0), 3), std::nullopt) << "the schedule is off";
}

TEST(StyleSchedule, SavedAndLoadedThroughTheSettings)
{
    test::TempAppFolder folder;
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    SettingsStore store(file);
    // Settings never written load as an inactive schedule with unused slots, not as the built-in
    // one.
    const WeeklySchedule empty = WeeklySchedule::load(store);
    EXPECT_FALSE(empty.active);
    EXPECT_EQ(empty.hour[6][5], 0);

    WeeklySchedule s = builtInOn();
    s.days[6] = false;
    s.type[3][4] = 1;
    s.save(store);
    const WeeklySchedule back = WeeklySchedule::load(store);
    EXPECT_TRUE(back.active);
    EXPECT_EQ(back.days, s.days);
    EXPECT_EQ(back.hour, s.hour);
    EXPECT_EQ(back.type, s.type);
    // The stored names count slots and days from 1, so hour[6][5] is Time6Day7 and type[3][4] is
    // Type5Day4. The default of -1 makes a missing entry fail the check.
    EXPECT_EQ(store.GetParam_Integer("StyleApp Time6Day7", -1), 24);
    EXPECT_EQ(store.GetParam_Integer("StyleApp Type5Day4", -1), 1);
    EXPECT_EQ(hourItemText(0), "");
    // The list of hours begins with a blank item for an unused slot, so item n stands for n - 1
    // o'clock: 24 is 23:00.
    EXPECT_EQ(hourItemText(1), "00:00:00");
    EXPECT_EQ(hourItemText(24), "23:00:00");
}
