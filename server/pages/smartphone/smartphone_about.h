#pragma once

#include "shared/frames/classic_frame.h"
#include "shared/logic/help_about.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages::smartphone {

// The smartphone family's about page: the product's icon, name and version.
class TIWSmartPhoneAbout : public ClassicBandsForm {
public:
    explicit TIWSmartPhoneAbout(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Image TIWAdvImage1;
    webforms::Label IWLabel1;
    webforms::Label IWLabel2;
    webforms::Button IWButton1;
};

}  // namespace vandrel::pages::smartphone
