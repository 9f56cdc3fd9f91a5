#pragma once

// The smartphone family's help page: the four manuals, the desktop client's
// installer for a logged-on user, and the way back.

#include "shared/classic_frame.h"
#include "shared/help_about_page.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneHelp : public ClassicBandsForm, public HelpPage {
public:
    explicit TIWSmartPhoneHelp(webforms::Session& session);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }

    webforms::Button& IWButton1 = TIWIPhoneButton1;
    webforms::Button& IWButton2 = TIWIPhoneButton2;
    webforms::Button& IWButton3 = TIWIPhoneButton3;
    webforms::Button& IWButton4 = TIWIPhoneButton4;
    webforms::Button& IWButton5 = TIWIPhoneButton5;
    webforms::Button& IWButton6 = TIWIPhoneButton6;
};

}  // namespace vandrel::pages::smartphone
