#pragma once

// The smartphone family's logon page (entry path "/SmartPhone/").

#include "shared/frames/classic_frame.h"
#include "shared/parts/logon_page.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneLogon : public ClassicBandsForm, public LogonPage {
public:
    explicit TIWSmartPhoneLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button& IWButton1 = logonButton_;
    webforms::Image& TIWAdvImage1 = aboutPicture;
    webforms::Image& TIWAdvImage2 = helpPicture;
    webforms::Image& TIWAdvImage3 = exitPicture;
};

}  // namespace vandrel::pages::smartphone
