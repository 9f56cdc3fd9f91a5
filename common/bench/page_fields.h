#pragma once

// What the benchmarks that drive pages over HTTP read from a page's HTML.

#include <string>

namespace vandrel::bench {

// The text between the first before and the next after (a hidden field's
// value, say); empty when before is not there.
inline std::string between(const std::string& text, const std::string& before, const std::string& after)
{
    const auto start = text.find(before);
    if (start == std::string::npos)
        return {};
    const auto from = start + before.size();
    return text.substr(from, text.find(after, from) - from);
}

}  // namespace vandrel::bench
