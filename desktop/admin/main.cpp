// setupvandrel: the desktop administration program.

#include "desktop_server.h"
#include "installation_check.h"
#include "language_table.h"
#include "program_windows.h"
#include "start_refusal.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStyleFactory>

#include <cstdio>

using namespace vandrel;
using namespace vandrel::desktop;

// Returns 2 for a malformed line list, 1 when the instance lock is held without an answer, 0 for a
// duplicate start, and otherwise the result of refuseStart or of the event loop.
int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = startApplication(argc, argv, "setupvandrel");
    QCoreApplication::setApplicationName(QStringLiteral("setupvandrel"));
    // Set before the parser runs, since --version prints it.
    QCoreApplication::setApplicationVersion(kVersionSuffix.trimmed());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vandrel desktop administration."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption appFolderOption(
        QStringLiteral("app-folder"),
        QStringLiteral("Application folder (settings in its Data folder); the program's folder by default."),
        QStringLiteral("DIR"));
    const QCommandLineOption linesOption(
        QStringLiteral("simulated-lines"),
        QStringLiteral("Lines of the simulated exchange as \"name=extension;name=extension\"."),
        QStringLiteral("LINES"));
    QCommandLineOption splashOption(QStringLiteral("splash-ms"),
                                    QStringLiteral("Start-up window timings: first and next tick."),
                                    QStringLiteral("FIRST,NEXT"));
    splashOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({appFolderOption, linesOption, splashOption});
    // Ends the process itself for --help, --version and unknown options, so nothing below runs in
    // those cases.
    parser.process(*app);
    // Past the help and the version, the application has its display.
    QApplication::setApplicationDisplayName(QLatin1String(TDesktopServer::kProgramName));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    DesktopServerOptions options;
    // A relative folder is resolved against the current directory here, so later code does not
    // depend on that directory.
    options.appFolder = parser.isSet(appFolderOption) ? QDir(parser.value(appFolderOption)).absolutePath()
                                                      : QCoreApplication::applicationDirPath();
    // Nothing is created in a folder that holds no installation.
    if (const Installation found = findInstallation(options.appFolder); found != Installation::Present)
        return refuseStart(installationRefusal(QStringLiteral("setupvandrel"), options.appFolder, found));
    if (parser.isSet(linesOption)) {
        // An empty result means the text did not parse; an example that does is "A=101;B=102".
        const auto lines = telephony::parseSimulatedLines(parser.value(linesOption));
        if (!lines) {
            std::fprintf(stderr, "setupvandrel: --simulated-lines: every entry needs a name, \"=\" and an extension\n");
            return 2;
        }
        options.lines.simulatedLines = *lines;
    }
    if (parser.isSet(splashOption)) {
        const QStringList ms = parser.value(splashOption).split(QLatin1Char(','));
        // "500,100" gives 500 and then 100; "500" alone gives 500 for both. Text that is not a
        // number becomes 0.
        options.splash.firstTick = ms.value(0).toInt();
        options.splash.nextTick = ms.value(1, ms.value(0)).toInt();
    }

    // Declared after app, so it is destroyed before the application object. Both outcomes below
    // must be checked before any window is created.
    TDesktopServer main(options);
    if (main.duplicate())
        return 0;
    if (main.blocked()) {
        std::fprintf(stderr, "setupvandrel: another copy holds the single-instance lock but does not answer\n");
        return 1;
    }
    // The windows are created before the main window appears and the event loop starts.
    main.createWindows(setupVandrelWindows());
    main.showMaximized();
    return QApplication::exec();
}
