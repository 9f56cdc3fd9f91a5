#pragma once

// The smartphone family's logon page (entry path "/SmartPhone/").

#include "shared/classic_frame.h"
#include "shared/logon_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneLogon : public ClassicBandsForm {
public:
    explicit TIWSmartPhoneLogon(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;
    void IWButton1Click();     // logon
    void TIWAdvImage1Click();  // about
    void TIWAdvImage2Click();  // help
    void TIWAdvImage3Click();  // exit

    webforms::HtmlLabel TIWHTMLLabel1;
    webforms::Edit TIWUserName;
    webforms::HtmlLabel TIWHTMLLabel2;
    webforms::Edit TIWPassword;
    webforms::Button IWButton1;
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

}  // namespace vandrel::pages::smartphone
