#pragma once

// What this process holds in memory, for the tests and benchmarks that
// bound it.

#include <fstream>
#include <string>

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

}  // namespace vandrel::webforms::testing
