#pragma once

// The status bar of the main window and the phonebook windows: today's date
// (120 pixels), the time (100 pixels) and a text panel (300 pixels), the
// clock advancing every second.

#include <QStatusBar>

#include <array>

class QLabel;
class QTimer;

namespace vandrel::desktop {

class ClockStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ClockStatusBar(QWidget* parent);

    // 0 the date, 1 the time, 2 the text; null for any other index.
    QLabel* panel(int index) const;

private:
    void tick();

    std::array<QLabel*, 3> panels_{};
    QTimer* clock_;
};

}  // namespace vandrel::desktop
