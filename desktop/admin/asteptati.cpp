/*
 * Shows a start-up picture and holds the caller in a local event loop while a probe waits for
 * another running copy to answer. exec() starts two timers: one drives Timer1Timer, which re-sends
 * the probe or ends the wait, the other merely hides the picture. finish() is what releases the
 * loop.
 */
#include "asteptati.h"

#include "plain_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace vandrel::desktop {

TAsteptati::TAsteptati(const QString& programName, const QString& version, SplashTimings timings, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      probe_(new TAppDubluClient(this)),
      timer_(new QTimer(this)),
      autoHide_(new QTimer(this)),
      timings_(timings)
{
    setObjectName(QStringLiteral("Asteptati"));
    setWindowModality(Qt::ApplicationModal);
    probe_->setObjectName(QStringLiteral("AppDubluClient1"));
    setFixedSize(350, 190);

    auto* picture = new QLabel(this);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/splash.png")));
    picture->setScaledContents(true);
    picture->setGeometry(rect());

    name_ = new QLabel(programName, this);
    name_->setObjectName(QStringLiteral("ProgramName"));
    QFont nameFont(QStringLiteral("DejaVu Sans"));
    nameFont.setPixelSize(27);
    nameFont.setBold(true);
    name_->setFont(nameFont);
    name_->setStyleSheet(QStringLiteral("color: navy;"));
    name_->move(40, 10);
    name_->adjustSize();

    version_ = plainLabel(new QLabel(this));
    version_->setText(version);
    version_->setObjectName(QStringLiteral("Version"));
    QFont versionFont(QStringLiteral("DejaVu Sans"));
    versionFont.setPixelSize(16);
    versionFont.setBold(true);
    version_->setFont(versionFont);
    version_->setStyleSheet(QStringLiteral("color: navy;"));
    // The position below needs the final width. In the 350-pixel window a label 80 wide goes to
    // 350 - 80 - 12 = 258; one 20 wide is held at 300, one 320 wide at 40.
    version_->adjustSize();
    // Right-aligned to the design's place, so that a long version text stays
    // inside the window.
    version_->move(std::max(40, std::min(300, width() - version_->width() - 12)), 46);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    // Four ticks of 34 fill the bar: 34, 68, 102, 136.
    progress_->setRange(0, 136);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setGeometry(40, 150, 180, 10);
    progress_->setVisible(false);

    timer_->setSingleShot(false);
    connect(timer_, &QTimer::timeout, this, &TAsteptati::Timer1Timer);
    autoHide_->setSingleShot(true);
    connect(autoHide_, &QTimer::timeout, this, &QWidget::hide);
}

void TAsteptati::exec()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    timer_->start(timings_.firstTick);
    // Hiding does not end the wait. With the default timings and no answer, ticks fall at about 6,
    // 8, 10 and 12 seconds; the picture goes at 10, the loop ends at 12.
    autoHide_->start(timings_.autoHide);
    show();
    loop_.exec();
}

// Without an answer, ticks one to three re-send the probe and the fourth gives up. An answer is
// noticed only at the next tick, not when it arrives.
void TAsteptati::Timer1Timer()
{
    timer_->setInterval(timings_.nextTick);
    ++probeTicks_;
    if (probeTicks_ > 3 || probe_->AppRaspuns) {
        finish();
    } else {
        probe_->Restart();
    }
    progress_->setVisible(true);
    progress_->setValue(std::min(probeTicks_ * 34, progress_->maximum()));
}

// Both timers stop first, so neither fires after the wait has ended.
void TAsteptati::finish()
{
    timer_->stop();
    autoHide_->stop();
    hide();
    loop_.quit();
}

}  // namespace vandrel::desktop
