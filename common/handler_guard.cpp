#include "handler_guard.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>

namespace vandrel {

namespace {
std::atomic<bool> containEverything{false};
}

void SetHandlersContainEverything(bool on) { containEverything = on; }

bool HandlersContainEverything() { return containEverything.load(); }

void ReportHandlerFailure(const QString& handler, const char* what)
{
    std::fprintf(stderr, "%s: %s: %s\n", qPrintable(QCoreApplication::applicationName()), qPrintable(handler),
                 what ? what : "");
    std::fflush(stderr);
}

}  // namespace vandrel
