#pragma once

// The iPad family's Search page: the tablets' advanced filter.

#include "shared/pad/search_help_about.h"

namespace vandrel::pages::ipad {

class TIWiPadSearch : public PadSearchPage {
public:
    explicit TIWiPadSearch(webforms::Session& session);
};

}  // namespace vandrel::pages::ipad
