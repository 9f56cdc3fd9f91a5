/*
 * Gives elapsed milliseconds that setting the wall clock does not disturb.
 */
#include "tick_count.h"

#include <time.h>

namespace vandrel::process {

quint32 TickCount()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // Summed in 64 bits, so only the final cast wraps: 4,294,968 s gives 704.
    return quint32(quint64(ts.tv_sec) * 1000u + quint64(ts.tv_nsec) / 1000000u);
}

}  // namespace vandrel::process
