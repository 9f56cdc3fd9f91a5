#pragma once

// SIGTERM (systemd's stop) and SIGINT, turned into a signal on the main
// thread. A handler only writes a byte; the event loop, or a wait that
// blocks the main thread, sees it.

#include <QObject>

class QSocketNotifier;

namespace vandrel::services {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers (once per process); false when it cannot.
    // SIGPIPE is ignored too: peers that close early must not end a service.
    bool Watch();

    // Blocks for ms milliseconds; false, at once, when a termination signal
    // has arrived (before or during the wait).
    static bool Wait(int ms);

    static bool Arrived();

signals:
    // Emitted once, from the event loop.
    void terminated();

private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vandrel::services
