/*
 * Handles a desktop program's first moments: creating the application object and reporting a
 * failure to start. While QApplication is being made, Qt's messages go to holdMessage(), which
 * stores ordinary ones for replay and ends the process on a fatal one.
 */
#include "start_refusal.h"

#include "plain_text.h"

#include <QApplication>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vandrel::desktop {

namespace {

// What Qt says while the application connects to its display: shown once
// the connection holds, dropped for the one line when it fails.
struct HeldMessage {
    QtMsgType type;
    // A copy, because the context's pointer need not outlive the handler call.
    QByteArray category;
    QString text;
};
QList<HeldMessage> heldMessages;
const char* startingProgram = "";

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, text});
        return;
    }
    const QByteArray x11 = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    if (x11.isEmpty() && wayland.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        std::fprintf(stderr, "%s: no display to show the windows on (neither DISPLAY nor WAYLAND_DISPLAY is set)\n",
                     startingProgram);
    else
        std::fprintf(stderr, "%s: the display cannot be opened (DISPLAY=\"%s\", WAYLAND_DISPLAY=\"%s\")\n",
                     startingProgram, x11.constData(), wayland.constData());
    std::fflush(stderr);
    // Qt aborts when a handler returns from a fatal message, so the process ends here, without
    // running exit handlers or destructors.
    std::_Exit(1);
}

bool asksHelpOrVersion(int argc, char** argv)
{
    for (int k = 1; k < argc; ++k) {
        // After "--" the arguments are no longer options, so a "-h" there does not count.
        if (std::strcmp(argv[k], "--") == 0)
            break;
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[k], option) == 0)
                return true;
    }
    return false;
}

}  // namespace

int refuseStart(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    // No screen to show it on, and nobody to close it.
    const QString platform = QGuiApplication::platformName();
    // Elsewhere the box blocks until it is closed, and only then does main get its exit code.
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        showPlainMessage(nullptr, QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text);
    return 1;
}

std::unique_ptr<QCoreApplication> startApplication(int& argc, char** argv, const char* program)
{
    if (asksHelpOrVersion(argc, argv))
        return std::make_unique<QCoreApplication>(argc, argv);
    startingProgram = program;
    // Restored right after the constructor, so the replay below reaches the usual handler instead
    // of being stored again. Qt keeps references to argc and argv, which must outlive the returned
    // application.
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : std::as_const(heldMessages)) {
        const char* category = m.category.isEmpty() ? nullptr : m.category.constData();
        qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, category), m.text);
    }
    heldMessages.clear();
    return app;
}

}  // namespace vandrel::desktop
