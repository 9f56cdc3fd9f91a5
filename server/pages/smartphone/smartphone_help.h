#pragma once

// The smartphone family's help page: the four manuals, the desktop client's
// installer for a logged-on user, and the way back.

#include "shared/frames/classic_frame.h"
#include "shared/parts/help_about_page.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneHelp : public ClassicBandsForm, public ClassicHelpPage {
public:
    explicit TIWSmartPhoneHelp(webforms::Session& session);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }
};

}  // namespace vandrel::pages::smartphone
