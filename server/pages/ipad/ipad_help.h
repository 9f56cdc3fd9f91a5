#pragma once

// The iPad family's help page: the tablets' help page, the title bar's
// hidden right button leading back too.

#include "shared/pad/search_help_about.h"

namespace vandrel::pages::ipad {

class TIWiPadHelp : public PadHelpPage {
public:
    explicit TIWiPadHelp(webforms::Session& session);
};

}  // namespace vandrel::pages::ipad
