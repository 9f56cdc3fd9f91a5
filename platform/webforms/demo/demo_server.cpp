// Serves the demo form on a loopback port and prints "PORT <n>" once it
// listens; stops on SIGTERM, SIGINT or when its standard input closes.
#include "webforms/demo/demo_form.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

int main(int argc, char** argv)
{
    using namespace vandrel::webforms;
    ListenerConfig config;
    config.bindAddress = QStringLiteral("127.0.0.1");
    // Port 0 lets the system pick a free port, which is why the real one is printed below.
    config.httpPort = 0;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--port") == 0)
            config.httpPort = std::stoi(argv[i + 1]);

    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGUSR1);
    // Blocked before any thread starts, since threads inherit the mask; otherwise a signal could
    // end the process before sigwait takes it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Application app;
    demo::installDemo(app);
    Listeners listeners(app);
    if (!listeners.start(config)) {
        std::fprintf(stderr, "demo server: %s\n", qPrintable(listeners.error()));
        return 1;
    }
    std::printf("PORT %d\n", listeners.httpPort());
    // Output to a pipe is buffered, so without the flush a waiting parent would not see the port.
    std::fflush(stdout);

    std::thread stdinWatch([] {
        char buffer[256];
        while (::read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
        }
        ::kill(::getpid(), SIGUSR1);
    });
    // Detached because it may still be blocked in read when main returns; destroying a joinable
    // thread would terminate the program.
    stdinWatch.detach();
    int sig = 0;
    sigwait(&stopSignals, &sig);
    listeners.stop();
    return 0;
}
