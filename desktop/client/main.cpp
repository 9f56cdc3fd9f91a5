// cleintvandrel: the desktop client.

#include "client_desktop_server.h"
#include "client_program.h"
#include "language_table.h"
#include "start_refusal.h"

#include "install_config.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStyleFactory>

#include <cstdio>

using namespace vandrel;
using namespace vandrel::client;

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> app = desktop::startApplication(argc, argv, "cleintvandrel");
    QCoreApplication::setApplicationName(QStringLiteral("cleintvandrel"));
    QCoreApplication::setApplicationVersion(desktop::kVersionSuffix.trimmed());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vandrel desktop client."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption appFolderOption(
        QStringLiteral("app-folder"),
        QStringLiteral("Application folder (settings in its Data folder, vandrel.conf and Root.pem beside it); "
                       "the user's configuration folder by default."),
        QStringLiteral("DIR"));
    QCommandLineOption splashOption(QStringLiteral("splash-ms"),
                                    QStringLiteral("Start-up window timings: first and next tick."),
                                    QStringLiteral("FIRST,NEXT"));
    splashOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({appFolderOption, splashOption});
    parser.process(*app);
    // Past the help and the version, the application has its display.
    QApplication::setApplicationDisplayName(QLatin1String(ClientDesktopServer::kProgramName));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    ClientOptions options;
    // A program's own folder is not writable on a system-wide install.
    options.appFolder = QDir(parser.isSet(appFolderOption)
                                 ? parser.value(appFolderOption)
                                 : QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                            .absolutePath();
    if (parser.isSet(splashOption)) {
        const QStringList ms = parser.value(splashOption).split(QLatin1Char(','));
        options.splash.firstTick = ms.value(0).toInt();
        options.splash.nextTick = ms.value(1, ms.value(0)).toInt();
    }

    if (const QFileInfo named(options.appFolder); named.exists() && !named.isDir())
        return desktop::refuseStart(QStringLiteral("cleintvandrel: the application folder %1 is a file, not a folder.")
                                        .arg(QDir::toNativeSeparators(options.appFolder)));
    // The installation's key first: a client that cannot log on anyway
    // leaves no settings file behind in a mistyped folder.
    QString error;
    const auto config = InstallConfig::load(options.appFolder, &error);
    if (!config)
        return desktop::refuseStart(QStringLiteral("cleintvandrel: %1\nCopy the installation's %2 into %3.")
                                        .arg(error, QLatin1String(InstallConfig::kFileName),
                                             QDir::toNativeSeparators(options.appFolder)));
    options.protocolKey = config->protocolKey;
    if (!prepareClientFolder(options.appFolder, QCoreApplication::applicationDirPath() + QStringLiteral("/texts"),
                             &error))
        std::fprintf(stderr, "cleintvandrel: the settings file: %s\n", qPrintable(error));

    ClientDesktopServer main(options);
    if (main.duplicate())
        return 0;
    if (main.blocked()) {
        std::fprintf(stderr, "cleintvandrel: another copy holds the single-instance lock but does not answer\n");
        return 1;
    }
    main.createWindows(cleintVandrelWindows());
    main.showMaximized();
    return QApplication::exec();
}
