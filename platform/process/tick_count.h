#pragma once

#include <QtGlobal>

namespace vandrel::process {

// The system's tick count: milliseconds of the monotonic clock, wrapping like
// a 32-bit counter. Differences are taken modulo 2^32.
quint32 TickCount();

}  // namespace vandrel::process
