#pragma once

#include <stdexcept>

namespace vandrel::pages {

// Page handlers drop the failures of what they reach (the database, the
// exchange, the settings file) and leave the page as it was at that point.
// Those failures are runtime errors; anything else is a programming error
// and is left to surface (the server then ends the session with its error
// page, and tests see it).
template <class F>
void Contained(F&& f)
{
    try {
        f();
    } catch (const std::runtime_error&) {
    }
}

}  // namespace vandrel::pages
