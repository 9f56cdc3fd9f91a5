#pragma once

// The weekly style schedule window: for each day up to six slots of an hour
// and a style. It also runs the hourly switch with its timer, from the
// window's controls, whether the window is shown or not.

#include "desktop_form.h"
#include "style_schedule.h"

class QCheckBox;
class QComboBox;
class QTimer;

namespace vandrel::desktop {

class TStilAplicatie : public DesktopDialog {
    Q_OBJECT
public:
    TStilAplicatie(DesktopProgram& program, QWidget* parent);

    // Loads the stored schedule into the window and switches the timer.
    void StartApp();
    void Change_activClick();
    void AdvSmoothButton1Click();  // "Setează"
    void AdvSmoothButton2Click();  // "Renunţă"
    void AdvSmoothButton3Click();  // "Iniţializare"
    void TMSchimbaStilTimer();

    // The schedule the controls show, and setting them from one.
    WeeklySchedule schedule() const;
    void setSchedule(const WeeklySchedule& schedule);

    QCheckBox* Change_activ() const { return active_; }
    QComboBox* Ora(int day, int slot) const { return hours_[size_t(day - 1)][size_t(slot - 1)]; }
    QComboBox* Stil(int day, int slot) const { return styles_[size_t(day - 1)][size_t(slot - 1)]; }
    QTimer* TMSchimbaStil() const { return timer_; }
    StyleSwitch& styleSwitch() { return switch_; }

    void Culoriform() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormClose();

    QCheckBox* active_;
    std::array<QCheckBox*, kScheduleDays> days_{};
    std::array<std::array<QComboBox*, kScheduleSlots>, kScheduleDays> hours_{};
    std::array<std::array<QComboBox*, kScheduleSlots>, kScheduleDays> styles_{};
    QTimer* timer_;
    StyleSwitch switch_;
};

}  // namespace vandrel::desktop
