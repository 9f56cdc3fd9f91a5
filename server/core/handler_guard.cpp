/*
 * Holds one process-wide switch that threads can set and read without a lock, and writes handler
 * failures to stderr, flushed at once.
 */
#include "handler_guard.h"

#include <atomic>
#include <cstdio>

namespace vandrel::core {

namespace {
std::atomic<bool> containEverything{false};
}

void SetHandlersContainEverything(bool on) { containEverything = on; }

bool HandlersContainEverything() { return containEverything.load(); }

void ReportHandlerFailure(const QString& handler, const char* what)
{
    std::fprintf(stderr, "vandrel: %s: %s\n", qPrintable(handler), what ? what : "");
    std::fflush(stderr);
}

}  // namespace vandrel::core
