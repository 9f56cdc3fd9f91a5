// monitorvandrel: the watchdog of the web server. Runs in the foreground,
// as root, under systemd; SIGTERM or SIGINT ends it, also in the middle of a
// measurement. --install and --uninstall write and remove its systemd unit.

#include "handler_guard.h"
#include "monitor_vandrel.h"

#include "services/termination_signals.h"
#include "services/unit_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace vandrel;
using namespace vandrel::watchdog;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("monitorvandrel"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vandrel watchdog service."));
    parser.addHelpOption();
    const services::UnitOptions unitOptions(parser);
    parser.process(app);
    if (const std::optional<int> status =
            unitOptions.Run("monitorvandrel", kDisplayName, QLatin1String(kServiceUnitFileName),
                            [] { return ServiceUnitText(QCoreApplication::applicationFilePath()); }))
        return *status;

    // A programming error in one step of a check is reported and the
    // watchdog goes on watching, as the web server's handlers do.
    SetHandlersContainEverything(true);
    services::TerminationSignals termination;
    if (!termination.Watch()) {
        std::fprintf(stderr, "monitorvandrel: cannot watch the termination signals\n");
        return 1;
    }
    TMonitorVandrel monitor;
    // No check may begin after the stop, not even one already due.
    QObject::connect(&termination, &services::TerminationSignals::terminated, &app, [&] {
        monitor.TMCheck.stop();
        QCoreApplication::quit();
    });
    return app.exec();
}
