#pragma once

// The iPad family's help page: the four manuals, the desktop client's
// installer for a logged-on user and the way back in a centred column
// under the title bar, the device named in the footer.

#include "shared/help_about_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::ipad {

class TIWiPadHelp : public PadStyleForm, public PadCentredRegion, public HelpPage {
public:
    explicit TIWiPadHelp(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderHelp(*this); }
};

}  // namespace vandrel::pages::ipad
