#pragma once

// The iPhone family's logon page (entry paths "/iPhone/" and "/iPod/").

#include "shared/logon_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::iphone {

class TIWiPhoneLogon : public PhoneStyleForm, public LogonPage {
public:
    explicit TIWiPhoneLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Button& TIWIPhoneButton1 = logonButton_;
    webforms::Image& TIWAdvImage1 = aboutPicture;
    webforms::Image& TIWAdvImage2 = helpPicture;
    webforms::Image& TIWAdvImage3 = exitPicture;
};

}  // namespace vandrel::pages::iphone
