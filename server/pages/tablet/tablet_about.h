#pragma once

// The tablet family's about page: the product's icon, name and version,
// the maker's emblem, web site and e-mail address, in a centred column.

#include "shared/frames/classic_frame.h"
#include "shared/parts/help_about_page.h"

namespace vandrel::pages::tablet {

class TIWTabletAbout : public ClassicPadForm, public PadCentredRegion, public AboutPage {
public:
    explicit TIWTabletAbout(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderAboutPage(*this); }

    webforms::Button& IWButton1 = TIWIPhoneButton1;
};

}  // namespace vandrel::pages::tablet
