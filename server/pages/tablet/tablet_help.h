#pragma once

// The tablet family's help page: the four manuals, the desktop client's
// installer for a logged-on user, and the way back, in a centred column.

#include "shared/classic_frame.h"
#include "shared/help_about_page.h"

namespace vandrel::pages::tablet {

class TIWTabletHelp : public ClassicPadForm, public PadCentredRegion, public HelpPage {
public:
    explicit TIWTabletHelp(webforms::Session& session);

    void IWAppFormCreate() override { CreateHelp(); }
    void IWAppFormRender() override { RenderHelp(*this); }

    webforms::Button& IWButton1 = TIWIPhoneButton1;
    webforms::Button& IWButton2 = TIWIPhoneButton2;
    webforms::Button& IWButton3 = TIWIPhoneButton3;
    webforms::Button& IWButton4 = TIWIPhoneButton4;
    webforms::Button& IWButton5 = TIWIPhoneButton5;
    webforms::Button& IWButton6 = TIWIPhoneButton6;
};

}  // namespace vandrel::pages::tablet
