// monitorvandrel: the watchdog of the web server. Runs in the foreground,
// as root, under systemd; SIGTERM or SIGINT ends it, also in the middle of a
// measurement. --install and --uninstall write and remove its systemd unit.

#include "monitor_vandrel.h"

#include "services/termination_signals.h"
#include "services/unit_file.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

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
    const QCommandLineOption installOption(QStringLiteral("install"), QStringLiteral("Install the systemd service."));
    const QCommandLineOption uninstallOption(QStringLiteral("uninstall"), QStringLiteral("Remove the systemd service."));
    const QCommandLineOption unitFolderOption(
        QStringLiteral("unit-folder"),
        QStringLiteral("Folder of the systemd unit (%1).").arg(services::kSystemUnitFolder), QStringLiteral("DIR"),
        QLatin1String(services::kSystemUnitFolder));
    parser.addOptions({installOption, uninstallOption, unitFolderOption});
    parser.process(app);

    const services::UnitInstall unit{"monitorvandrel", kDisplayName, QDir::cleanPath(parser.value(unitFolderOption)),
                                     QLatin1String(kServiceUnitFileName)};
    if (parser.isSet(installOption))
        return services::InstallUnit(unit, ServiceUnitText(QCoreApplication::applicationFilePath()));
    if (parser.isSet(uninstallOption))
        return services::UninstallUnit(unit);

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
