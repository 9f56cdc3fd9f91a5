#pragma once

// The iPad family's about page: the tablets' about page, the title bar's
// hidden right button leading back too.

#include "shared/pad/search_help_about.h"

namespace vandrel::pages::ipad {

class TIWiPadAbout : public PadAboutPage {
public:
    explicit TIWiPadAbout(webforms::Session& session);
};

}  // namespace vandrel::pages::ipad
