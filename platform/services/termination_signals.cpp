/*
 * Carries SIGTERM and SIGINT from the handler to the main thread over a socket pair and a flag.
 * The handler sets the flag and writes a byte to one end; the notifier that Watch creates, or the
 * poll in Wait, sees it at the other.
 */
#include "termination_signals.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vandrel::services {

namespace {

int signalPipe[2] = {-1, -1};
volatile sig_atomic_t arrived = 0;

void onTerminate(int)
{
    // The handler may interrupt code that is about to read errno, and write can change it.
    const int saved = errno;
    arrived = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

}  // namespace

bool TerminationSignals::Arrived() { return arrived != 0; }

bool TerminationSignals::Watch()
{
    // The pair is made once and reused by later calls.
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return false;
    struct sigaction action {};
    action.sa_handler = onTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    if (!notifier_) {
        notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            char byte;
            [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
            // Switched off after the first byte, so a second signal does not emit again.
            notifier_->setEnabled(false);
            emit terminated();
        });
    }
    return true;
}

bool TerminationSignals::Wait(int ms)
{
    // The byte stays in the pipe for the event loop; poll only looks.
    QDeadlineTimer deadline(ms);
    // A signal that lands between this check and poll is not missed, as its byte makes poll return
    // at once. If a signal interrupts poll, the loop checks the flag again.
    while (!arrived) {
        pollfd fd{signalPipe[1], POLLIN, 0};
        const int left = int(deadline.remainingTime());
        if (left <= 0)
            return true;
        if (::poll(&fd, 1, left) > 0)
            break;
    }
    return false;
}

}  // namespace vandrel::services
