// vandrel: the web server service. Runs in the foreground (under systemd in
// an installation): five seconds after start it reads its settings, connects
// to the phonebook database, starts the telephone lines and the web server,
// answers desktop-client logons and sends SMS. SIGTERM or SIGINT stops it in
// order. --install and --uninstall write and remove its systemd unit.

#include "data_connection.h"
#include "families.h"
#include "handler_guard.h"
#include "provider.h"
#include "server_controller.h"
#include "service_unit.h"
#include "tapi_line.h"
#include "vandrel_service.h"

#include "services/termination_signals.h"
#include "services/unit_file.h"
#include "webforms/application.h"
#include "webforms/listeners.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

using namespace vandrel;
using namespace vandrel::core;

namespace {

// The web server: the page layer's HTTP and HTTPS listeners, started from
// what the data module decided.
webforms::Application* WebApp = nullptr;
webforms::Listeners* WebListeners = nullptr;

bool startWebServer(const WebListenerSettings& s)
{
    // The pictures of the pages and the manuals, cached for 120 minutes. An
    // application folder may carry its own copies; otherwise those installed
    // beside the program serve.
    webforms::StaticOptions files;
    files.maxAgeSeconds = 120 * 60;
    for (const char* folder : {"Files", "Help", "HelpClient"}) {
        QString path = Vandrel->AppFolder + QLatin1String(folder);
        if (!QFileInfo(path).isDir())
            path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(folder);
        WebApp->mount(QLatin1Char('/') + QLatin1String(folder) + QLatin1Char('/'), path, files);
    }
    webforms::ListenerConfig c;
    c.httpPort = s.httpPort;
    c.https = s.httpsEnabled();
    c.httpsPort = s.httpsPort;
    c.certificateFile = s.certFile;
    c.keyFile = s.keyFile;
    c.rootFile = s.rootFile;
    c.keyPassword = s.certificatePassword;
    c.blockPlainHttp = s.blockPlainHttp;
    if (!WebListeners->start(c)) {
        std::fprintf(stderr, "vandrel: web server: %s\n", qPrintable(WebListeners->error()));
        // A listener that did open serves: HTTPS failing leaves HTTP up.
        return WebListeners->httpPort() > 0 || WebListeners->httpsPort() > 0;
    }
    return true;
}
void stopWebServer() { WebListeners->stop(); }

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vandrel"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Vandrel web server service."));
    parser.addHelpOption();
    const QCommandLineOption appFolderOption(
        QStringLiteral("app-folder"),
        QStringLiteral("Application folder (settings in its Data folder); the program's folder by default."),
        QStringLiteral("DIR"));
    const QCommandLineOption exchangePortOption(
        QStringLiteral("exchange-port"),
        QStringLiteral("Open the simulated exchange's control channel on this port of 127.0.0.1 (0: any free port)."),
        QStringLiteral("PORT"));
    const QCommandLineOption linesOption(
        QStringLiteral("simulated-lines"),
        QStringLiteral("Lines of the simulated exchange as \"name=extension;name=extension\"."),
        QStringLiteral("LINES"));
    parser.addOption(appFolderOption);
    const services::UnitOptions unitOptions(parser);
    parser.addOptions({exchangePortOption, linesOption});
    parser.process(app);

    const QString appFolder =
        parser.isSet(appFolderOption) ? QDir(parser.value(appFolderOption)).absolutePath() + QLatin1Char('/') : QString();
    const auto unitText = [&] {
        return ServiceUnitText(QCoreApplication::applicationFilePath(),
                               parser.isSet(appFolderOption) ? QDir(parser.value(appFolderOption)).absolutePath()
                                                             : QString());
    };
    if (const std::optional<int> status =
            unitOptions.Run("vandrel", TVandrel::kDisplayName, QLatin1String(kServiceUnitFileName), unitText))
        return *status;

    telephony::ProviderOptions providerOptions;
    if (parser.isSet(linesOption)) {
        const auto lines = telephony::parseSimulatedLines(parser.value(linesOption));
        if (!lines) {
            std::fprintf(stderr, "vandrel: --simulated-lines: every entry needs a name, \"=\" and an extension\n");
            return 2;
        }
        providerOptions.simulatedLines = *lines;
    }
    if (parser.isSet(exchangePortOption)) {
        bool ok = false;
        const uint port = parser.value(exchangePortOption).toUInt(&ok);
        if (!ok || port > 65535) {
            std::fprintf(stderr, "vandrel: --exchange-port needs a port number\n");
            return 2;
        }
        providerOptions.controlPort = quint16(port);
    }
    // One handler's programming error must not end the service for
    // everybody: each contains and reports it.
    SetHandlersContainEverything(true);
    services::TerminationSignals termination;
    if (!termination.Watch()) {
        std::fprintf(stderr, "vandrel: cannot watch the termination signals\n");
        return 1;
    }

    // The server controller and its URL map exist before the service object,
    // as the web server component creates them; each page family registers
    // its logon page here.
    webforms::Application web(TIWServerController::Settings());
    TIWServerController controller(web);
    pages::registerPageFamilies(controller);
    webforms::Listeners webListeners(web);
    WebApp = &web;
    WebListeners = &webListeners;

    // The three long-lived objects, in this order: the service object (its
    // start timer armed), the data module, the telephone-line module.
    auto service = std::make_unique<TVandrel>(appFolder);
    Vandrel = service.get();
    auto data = std::make_unique<TDataConnection>();
    DataConnection = data.get();
    QString error;
    std::unique_ptr<telephony::Provider> provider = telephony::createProvider(providerOptions, &error);
    if (!provider) {
        std::fprintf(stderr, "vandrel: telephony: %s\n", qPrintable(error));
        return 1;
    }
    if (provider->controlPort())
        std::printf("Simulated exchange control channel on 127.0.0.1:%u\n", unsigned(provider->controlPort()));
    std::fflush(stdout);
    auto lines = std::make_unique<TTapiLine>(provider->control(), *data);
    TapiLine = lines.get();

    service->steps.startLines = [] { TapiLine->StartApp(); };
    service->steps.stopLines = [] { TapiLine->FormDestroy(); };
    service->steps.startWebServer = startWebServer;
    service->steps.stopWebServer = stopWebServer;

    QObject::connect(&termination, &services::TerminationSignals::terminated, &app, [&] {
        service->Stop();
        QCoreApplication::quit();
    });

    const int status = app.exec();

    TapiLine = nullptr;
    lines.reset();
    provider.reset();
    DataConnection = nullptr;
    data.reset();
    Vandrel = nullptr;
    service.reset();
    return status;
}
