#include "start_refusal.h"

#include "plain_text.h"

#include <QGuiApplication>

#include <cstdio>

namespace vandrel::desktop {

int refuseStart(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    // No screen to show it on, and nobody to close it.
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal"))
        showPlainMessage(nullptr, QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text);
    return 1;
}

}  // namespace vandrel::desktop
