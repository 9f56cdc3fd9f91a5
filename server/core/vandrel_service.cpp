#include "vandrel_service.h"

#include "data_connection.h"
#include "handler_guard.h"

#include <QCoreApplication>
#include <QFile>

#include <stdexcept>

namespace vandrel::core {

TVandrel* Vandrel = nullptr;

TVandrel::TVandrel(QString appFolder, int startDelayMs, QObject* parent)
    : QObject(parent), appFolderOverride_(std::move(appFolder))
{
    TMStart.setInterval(startDelayMs);
    TMStart.setSingleShot(true);
    connect(&TMStart, &QTimer::timeout, this,
            [this] { RunHandler(QStringLiteral("TMStartTimer"), [this] { TMStartTimer(); }); });
    TMCheckSessions.setInterval(1800000);
    connect(&TMCheckSessions, &QTimer::timeout, this, &TVandrel::TMCheckSessionsTimer);
    ServiceCreate();
}

void TVandrel::ServiceCreate() { TMStart.start(); }

QString TVandrel::GetAppPath()
{
    QString path = QCoreApplication::applicationDirPath();
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

void TVandrel::TMStartTimer()
{
    TMStart.stop();
    started_ = true;
    // Every step drops its own failures; the service keeps running with
    // what did start.
    try {
        if (appFolderOverride_.isEmpty())
            AppFolder = GetAppPath() + QLatin1Char('/');
        else
            AppFolder = appFolderOverride_.endsWith(QLatin1Char('/')) ? appFolderOverride_
                                                                      : appFolderOverride_ + QLatin1Char('/');
        if (!DataConnection)
            return;
        DataConnection->StartApp(AppFolder);
        if (steps.startLines)
            steps.startLines();
        // A log file of an older version is not kept; one that cannot be
        // removed stays.
        const QString oldLog = AppFolder + QStringLiteral("Vandrel.log");
        if (QFile::exists(oldLog))
            QFile::remove(oldLog);
        if (steps.startWebServer && steps.startWebServer(DataConnection->WebListener)) {
            webServerRunning_ = true;
            TMCheckSessions.start();
        }
    } catch (const std::logic_error&) {
        throw;  // a programming error, not a failure to drop
    } catch (const std::exception&) {
    }
}

void TVandrel::Stop()
{
    TMStart.stop();
    TMCheckSessions.stop();
    if (webServerRunning_ && steps.stopWebServer)
        steps.stopWebServer();
    webServerRunning_ = false;
    if (started_ && steps.stopLines)
        steps.stopLines();
    if (DataConnection)
        DataConnection->Shutdown();
}

}  // namespace vandrel::core
