#pragma once

// The iPhone family's logon page (entry paths "/iPhone/" and "/iPod/").

#include "shared/logon_controller.h"
#include "shared/phone_frame.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

namespace vandrel::pages::iphone {

class TIWiPhoneLogon : public PhoneStyleForm {
public:
    explicit TIWiPhoneLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;
    void TIWIPhoneButton1ButtonClick();  // logon
    void TIWAdvImage1Click();            // about
    void TIWAdvImage2Click();            // help
    void TIWAdvImage3Click();            // exit

    webforms::HtmlLabel TIWHTMLLabel1;
    webforms::Edit TIWUserName;
    webforms::HtmlLabel TIWHTMLLabel2;
    webforms::Edit TIWPassword;
    webforms::Button TIWIPhoneButton1;
    webforms::HtmlLabel TIWHTMLLabel3;
    webforms::CheckBox IWSaveAuth;
    webforms::GradientBar TIWGradient1;
    webforms::Image TIWAdvImage1;
    webforms::Image TIWAdvImage2;
    webforms::Image TIWAdvImage3;

    LogonController& logon() { return logon_; }

private:
    LogonController logon_;
};

}  // namespace vandrel::pages::iphone
