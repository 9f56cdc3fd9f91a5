#pragma once

// What this process holds in memory, for the tests and benchmarks that
// bound it.

#include <cstddef>
#include <fstream>
#include <string>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANDREL_TESTING_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANDREL_TESTING_ASAN 1
#endif
#if defined(VANDREL_TESTING_ASAN)
// The sanitizer runtime's own count (its header ships with the compiler's
// runtime development files, which the build does not need otherwise).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace vandrel::webforms::testing {

// The resident set in KB (VmRSS); 0 where /proc does not tell.
inline long residentKb()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// What the process holds in KB: its resident memory, or under
// AddressSanitizer, whose quarantine keeps freed blocks resident by design,
// what it has allocated and not freed.
inline long heldKb()
{
#if defined(VANDREL_TESTING_ASAN)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return residentKb();
#endif
}

}  // namespace vandrel::webforms::testing
