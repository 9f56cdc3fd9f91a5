#pragma once

// The iPad family's Setup page: the tablets' setup page.

#include "shared/pad/setup_page.h"

namespace vandrel::pages::ipad {

class TIWiPadSetup : public PadSetupPage {
public:
    explicit TIWiPadSetup(webforms::Session& session);
};

}  // namespace vandrel::pages::ipad
