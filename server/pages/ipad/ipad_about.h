#pragma once

// The iPad family's about page: the product's name and version and the
// maker's links in a centred column under the title bar, the device named
// in the footer.

#include "shared/help_about_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::ipad {

class TIWiPadAbout : public PadStyleForm, public PadCentredRegion, public AboutPage {
public:
    explicit TIWiPadAbout(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderAboutPage(*this); }
};

}  // namespace vandrel::pages::ipad
