#pragma once

// The start-up window: shows the program's name and version while the
// single-instance probe asks a running copy whether it is there. It closes at
// the first tick of its timer after the probe had its answer, or after three
// re-sends.

#include "single_instance.h"

#include <QEventLoop>
#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace vandrel::desktop {

struct SplashTimings {
    int firstTick = 6000;  // ms to the first tick
    int nextTick = 2000;   // ms between the later ticks
    int autoHide = 10000;  // the picture hides itself after this
};

class TAsteptati : public QWidget {
    Q_OBJECT
public:
    TAsteptati(const QString& programName, const QString& version, SplashTimings timings, QWidget* parent = nullptr);

    TAppDubluClient* AppDubluClient1() const { return probe_; }
    int ProbeTicks() const { return probeTicks_; }

    // Shows the window and runs until it closes.
    void exec();

    // One tick of the timer (the tests drive it).
    void Timer1Timer();

private:
    void finish();

    TAppDubluClient* probe_;
    QTimer* timer_;
    QTimer* autoHide_;
    QLabel* name_;
    QLabel* version_;
    QProgressBar* progress_;
    SplashTimings timings_;
    int probeTicks_ = 0;
    QEventLoop loop_;
};

}  // namespace vandrel::desktop
