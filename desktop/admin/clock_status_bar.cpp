/*
 * Keeps the current date and time in the first two of three fixed-width panels and leaves the
 * third to callers, who reach it through panel(). A one-second timer repeats the update.
 */
#include "clock_status_bar.h"

#include "plain_text.h"

#include "date_texts.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

namespace vandrel::desktop {

ClockStatusBar::ClockStatusBar(QWidget* parent) : QStatusBar(parent), clock_(new QTimer(this))
{
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    const int widths[] = {120, 100, 300};
    for (int i = 0; i < 3; ++i) {
        // The text panel shows names.
        auto* panel = plainLabel(new QLabel(QStringLiteral(" "), this));
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFixedWidth(widths[i]);
        panel->setContentsMargins(6, 0, 6, 0);
        panels_[size_t(i)] = panel;
        addWidget(panel);
    }
    connect(clock_, &QTimer::timeout, this, &ClockStatusBar::tick);
    // Fills the clock at once, as the first timeout comes a second later. The panels must already
    // exist.
    tick();
    clock_->start(1000);
}

QLabel* ClockStatusBar::panel(int index) const
{
    return index >= 0 && index < int(panels_.size()) ? panels_[size_t(index)] : nullptr;
}

void ClockStatusBar::tick()
{
    // One reading serves both panels, so date and time cannot disagree at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    panels_[0]->setText(formatDate(now.date()));
    panels_[1]->setText(formatTime(now.time()));
}

}  // namespace vandrel::desktop
