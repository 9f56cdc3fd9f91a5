#pragma once

// The service object of the web server: five seconds after it is created it
// runs the start-up sequence once (data module, telephone lines, web
// server); on SIGTERM the program stops it in order.

#include "web_listener_settings.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace vandrel::core {

class TVandrel : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kServiceName = "Vandrel";
    static constexpr const char* kDisplayName = "Vandrel";

    // The parts that the start-up sequence starts besides the data module.
    // Each is optional: a program without telephone lines or web pages
    // leaves it empty.
    struct Steps {
        std::function<void()> startLines;  // the telephone-line module's StartApp
        // Starts the HTTP(S) listeners; false when they cannot start.
        std::function<bool(const WebListenerSettings&)> startWebServer;
        std::function<void()> stopWebServer;
        std::function<void()> stopLines;
    };

    // appFolder: the application folder, the program's folder when empty.
    explicit TVandrel(QString appFolder = QString(), int startDelayMs = 5000, QObject* parent = nullptr);

    QTimer TMStart;          // the start-up sequence, once
    QTimer TMCheckSessions;  // 30 minutes, without effect
    Steps steps;
    QString AppFolder;       // ends with "/"; set by the start-up sequence

    void ServiceCreate();
    // The ordered stop: timers off, web server and lines stopped, sockets
    // and databases closed.
    void Stop();
    bool started() const { return started_; }
    bool webServerRunning() const { return webServerRunning_; }

    // The folder that holds the running program, without a final "/".
    static QString GetAppPath();

public slots:
    void TMStartTimer();
    void TMCheckSessionsTimer() {}

private:
    QString appFolderOverride_;
    bool started_ = false;
    bool webServerRunning_ = false;
};

// The one instance, created by the program entry.
extern TVandrel* Vandrel;

}  // namespace vandrel::core
