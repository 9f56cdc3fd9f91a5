#pragma once

// The text tablet family's Setup page: the text phone's, in its one region
// without bars, back to this family's Settings page.

#include "shared/text/info_pages.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextSetup : public TextSetupPage {
public:
    explicit TIWTabletTextSetup(webforms::Session& session);
};

}  // namespace vandrel::pages::tablettext
