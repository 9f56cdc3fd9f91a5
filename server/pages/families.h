#pragma once

namespace vandrel::core {
class TIWServerController;
}

namespace vandrel::pages {

// Maps every device family's entry paths to its logon page. Called once at
// program start, before the listeners start.
void registerPageFamilies(core::TIWServerController& controller);

}  // namespace vandrel::pages
