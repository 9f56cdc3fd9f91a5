#pragma once

// The tablet family's logon page (entry paths "/Tablet/", "/IE/",
// "/Opera/", "/Firefox/", "/Netscape/", "/Browser/"): the logon form in a
// centred column between the bands.

#include "shared/frames/classic_frame.h"
#include "shared/parts/logon_page.h"

namespace vandrel::pages::tablet {

class TIWTabletLogon : public ClassicPadForm, public PadCentredRegion, public LogonPage {
public:
    explicit TIWTabletLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button& IWButton1 = logonButton_;
    webforms::Image& TIWAdvImage1 = aboutPicture;
    webforms::Image& TIWAdvImage2 = helpPicture;
    webforms::Image& TIWAdvImage3 = exitPicture;
    webforms::GradientBar& TIWGradient2 = TIWGradient1;
};

}  // namespace vandrel::pages::tablet
