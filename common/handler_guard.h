#pragma once

// A service's main thread runs every timer, socket notification and
// telephony event. A handler that lets an exception escape into the event
// loop would end the service for everybody, so in a running service (the web
// server, the watchdog) each of them contains every exception and reports it
// on stderr with its name. Tests leave the switch off: a programming error
// (std::logic_error and the like) then escapes to them, as it does from a
// direct call. The failures a handler drops by design it still drops
// itself; this is the outer wall.

#include <QString>

#include <exception>

namespace vandrel {

// On in a running service (set by the program entry before the event loop
// starts); off by default.
void SetHandlersContainEverything(bool on);
bool HandlersContainEverything();

// Writes "<program>: <handler>: <what>" to stderr.
void ReportHandlerFailure(const QString& handler, const char* what);

// Runs one main-thread handler under the switch.
template <class F>
void RunHandler(const QString& name, F&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        if (!HandlersContainEverything())
            throw;
        ReportHandlerFailure(name, e.what());
    } catch (...) {
        if (!HandlersContainEverything())
            throw;
        ReportHandlerFailure(name, "unknown exception");
    }
}

}  // namespace vandrel
