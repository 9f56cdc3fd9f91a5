/*
 * Edits a weekly schedule of colour styles and also runs it: a timer reads the schedule from the
 * controls and switches the program's style when switch_ says so. The controls are thus the
 * working copy, and even unsaved edits take part while the dialog is open. StartApp() loads the
 * stored schedule into them, saving writes it back, and every way of closing passes through
 * done(), which reloads it. Because setSchedule() changes values only, Change_activClick() must
 * follow it to bring the timer and the enabled state into line.
 */
#include "stil_aplicatie.h"

#include "desktop_state.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

// In day order, one for each of the kScheduleDays columns; the constructor reads kDays[d - 1] for
// column d.
const char* const kDays[] = {"Luni", "Marţi", "Miercuri", "Joi", "Vineri", "Sâmbată", "Duminică"};

// Three of the style lists carry the design's spelling in lower case.
QString styleListName(int day, int slot)
{
    // Day 2, slot 1 gives "Stil21", which is returned as "stil21"; day 3, slot 1 stays "Stil31". A
    // lookup by object name has to use the same spelling.
    const QString name = QStringLiteral("Stil%1%2").arg(day).arg(slot);
    if (name == QLatin1String("Stil21") || name == QLatin1String("Stil64") || name == QLatin1String("Stil72"))
        return name.toLower();
    return name;
}

// A stored value outside the list's items leaves the list with no item.
void selectIndex(QComboBox* list, int index) { list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1); }

}  // namespace

TStilAplicatie::TStilAplicatie(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("StilAplicatie"), QString::fromUtf8("Stil interfaţă"), 170, parent),
      timer_(new QTimer(this))
{
    auto* heading = new QLabel(QString::fromUtf8("Programare stil interfaţă"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    heading->setFont(bold);
    active_ = new QCheckBox(QStringLiteral("Selectie automata"), this);
    active_->setObjectName(QStringLiteral("Change_activ"));
    connect(active_, &QCheckBox::clicked, this, &TStilAplicatie::Change_activClick);

    // The position in the list is the stored value: 0 is the empty item and 1 to 24 are the hours.
    // Reordering or inserting items would change what saved schedules mean. The same holds for the
    // styles below.
    QStringList hourItems{QString()};
    for (int index = 1; index <= 24; ++index)
        hourItems << hourItemText(index);
    const QStringList styleItems{QString(), QStringLiteral("Blue"), QStringLiteral("Gray"), QStringLiteral("Black")};

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(3);
    for (int d = 1; d <= kScheduleDays; ++d) {
        auto* day = new QCheckBox(QString::fromUtf8(kDays[d - 1]), this);
        day->setObjectName(QStringLiteral("Ziua%1").arg(d));
        days_[size_t(d - 1)] = day;
        grid->addWidget(day, 0, d);
        for (int k = 1; k <= kScheduleSlots; ++k) {
            auto* hour = new QComboBox(this);
            hour->setObjectName(QStringLiteral("Ora%1%2").arg(d).arg(k));
            hour->addItems(hourItems);
            auto* style = new QComboBox(this);
            style->setObjectName(styleListName(d, k));
            style->addItems(styleItems);
            hours_[size_t(d - 1)][size_t(k - 1)] = hour;
            styles_[size_t(d - 1)][size_t(k - 1)] = style;
            // Each slot takes three rows under the day names in row 0: hour, style and gap. Slot 2
            // has its hour in row 4, its style in row 5 and its gap in row 6.
            grid->addWidget(hour, 3 * k - 2, d);
            grid->addWidget(style, 3 * k - 1, d);
        }
    }
    for (int k = 1; k <= kScheduleSlots; ++k) {
        auto* slot = new QLabel(QString::number(k), this);
        slot->setObjectName(QStringLiteral("Slot%1").arg(k));
        slot->setAlignment(Qt::AlignCenter);
        // The number spans the hour and style rows of its slot, in column 0 beside the days.
        grid->addWidget(slot, 3 * k - 2, 0, 2, 1);
        // A gap between the slots.
        if (k < kScheduleSlots)
            grid->setRowMinimumHeight(3 * k, 6);
    }

    auto* save = smoothButton(QStringLiteral("AdvSmoothButton1"), QString::fromUtf8("Setează"), this);
    auto* cancel = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunţă"), this);
    auto* builtIn = smoothButton(QStringLiteral("AdvSmoothButton3"), QString::fromUtf8("Iniţializare"), this);
    connect(save, &QPushButton::clicked, this, &TStilAplicatie::AdvSmoothButton1Click);
    connect(cancel, &QPushButton::clicked, this, &TStilAplicatie::AdvSmoothButton2Click);
    connect(builtIn, &QPushButton::clicked, this, &TStilAplicatie::AdvSmoothButton3Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(builtIn);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(active_);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The layout shows the built-in schedule until the stored one is loaded;
    // the day and slot controls stay disabled until the schedule is on.
    setSchedule(WeeklySchedule::builtIn());
    for (QCheckBox* day : days_)
        day->setEnabled(false);
    for (int d = 0; d < kScheduleDays; ++d)
        for (int k = 0; k < kScheduleSlots; ++k) {
            hours_[size_t(d)][size_t(k)]->setEnabled(false);
            styles_[size_t(d)][size_t(k)]->setEnabled(false);
        }

    connect(timer_, &QTimer::timeout, this, &TStilAplicatie::TMSchimbaStilTimer);
    // The first tick comes after one second, so a due style is applied soon after the start; the
    // tick itself then sets a longer interval.
    timer_->start(1000);
}

WeeklySchedule TStilAplicatie::schedule() const
{
    WeeklySchedule s;
    s.active = active_->isChecked();
    for (int d = 0; d < kScheduleDays; ++d) {
        s.days[size_t(d)] = days_[size_t(d)]->isChecked();
        for (int k = 0; k < kScheduleSlots; ++k) {
            s.hour[size_t(d)][size_t(k)] = hours_[size_t(d)][size_t(k)]->currentIndex();
            s.type[size_t(d)][size_t(k)] = styles_[size_t(d)][size_t(k)]->currentIndex();
        }
    }
    return s;
}

void TStilAplicatie::setSchedule(const WeeklySchedule& s)
{
    // setChecked() does not emit clicked, so loading a schedule neither starts the timer nor
    // enables the controls.
    active_->setChecked(s.active);
    for (int d = 0; d < kScheduleDays; ++d) {
        days_[size_t(d)]->setChecked(s.days[size_t(d)]);
        for (int k = 0; k < kScheduleSlots; ++k) {
            selectIndex(hours_[size_t(d)][size_t(k)], s.hour[size_t(d)][size_t(k)]);
            selectIndex(styles_[size_t(d)][size_t(k)], s.type[size_t(d)][size_t(k)]);
        }
    }
}

void TStilAplicatie::showEvent(QShowEvent* event)
{
    DesktopDialog::showEvent(event);
    active_->setFocus();
}

void TStilAplicatie::StartApp()
{
    // Until this is called, the controls hold the built-in schedule, not the user's.
    setSchedule(WeeklySchedule::load(state().settings()));
    Change_activClick();
}

void TStilAplicatie::Change_activClick()
{
    const bool on = active_->isChecked();
    // start() without an argument keeps the current interval: one second before the first tick,
    // twenty afterwards. With the schedule off no ticks come, so the style stays as it is.
    on ? timer_->start() : timer_->stop();
    for (int d = 0; d < kScheduleDays; ++d) {
        days_[size_t(d)]->setEnabled(on);
        for (int k = 0; k < kScheduleSlots; ++k) {
            hours_[size_t(d)][size_t(k)]->setEnabled(on);
            styles_[size_t(d)][size_t(k)]->setEnabled(on);
        }
    }
}

void TStilAplicatie::AdvSmoothButton1Click()
{
    // Saving has to come before accept(), which leads through done() to FormClose(); that reloads
    // the controls from the settings and would throw away edits not yet stored.
    schedule().save(state().settings());
    program().applyConfiguredStyle(true);
    accept();
}

void TStilAplicatie::AdvSmoothButton2Click() { reject(); }

void TStilAplicatie::AdvSmoothButton3Click()
{
    // Only the controls change here, and with the schedule switched off. The settings keep their
    // old values until the user saves, and cancelling brings them back.
    WeeklySchedule s = WeeklySchedule::builtIn();
    s.active = false;
    setSchedule(s);
    Change_activClick();
}

void TStilAplicatie::TMSchimbaStilTimer()
{
    // Set on every tick, though only the first one changes the value, from 1000 to 20000.
    timer_->setInterval(20000);
    // No value from tick() means nothing to switch, and the windows are not recoloured.
    if (const auto style = switch_.tick(schedule(), state().now(), state().Culori.StilCurent)) {
        program().CuloriAplicatie(*style);
        program().Culoriform();
        program().Culoriformuri();
    }
}

void TStilAplicatie::done(int result)
{
    // Overriding done() catches accept(), reject() and Esc in one place, so no path can leave
    // unsaved edits for the timer to act on.
    FormClose();
    DesktopDialog::done(result);
}

void TStilAplicatie::FormClose()
{
    // The window shows the stored schedule again, dropping unsaved changes.
    StartApp();
    // Windows are recoloured only when CautaStilApp() returns true.
    if (program().CautaStilApp()) {
        program().Culoriform();
        program().Culoriformuri();
    }
}

void TStilAplicatie::Culoriform()
{
    // The base class colours the window first, so the grid text colour set below has the last word
    // on these controls.
    DesktopDialog::Culoriform();
    const WinColour text = state().Culori.CuloareTextGrid;
    // The heading has no field of its own, so it is found by the object name given in the
    // constructor.
    setTextColour(findChild<QLabel*>(QStringLiteral("Label1")), text);
    setTextColour(active_, text);
    for (int d = 0; d < kScheduleDays; ++d) {
        setTextColour(days_[size_t(d)], text);
        for (int k = 0; k < kScheduleSlots; ++k) {
            setTextColour(hours_[size_t(d)][size_t(k)], text);
            setTextColour(styles_[size_t(d)][size_t(k)], text);
        }
    }
}

}  // namespace vandrel::desktop
