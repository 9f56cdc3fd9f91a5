#pragma once

// The iPhone family's about page: the product's name and version and the
// maker's links.

#include "shared/help_about.h"
#include "shared/phone_frame.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages::iphone {

class TIWiPhoneAbout : public PhoneStyleForm {
public:
    explicit TIWiPhoneAbout(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWAppFormRender() override;
    void IWLabel4AsyncClick();           // the maker's web site (also its logo)
    void IWLabel5AsyncClick();           // mail to the maker
    void TIWIPhoneButton1ButtonClick();  // back

    webforms::Image TIWAdvImage1;
    webforms::Label IWLabel1;
    webforms::Label IWLabel2;
    webforms::Label IWLabel4;
    webforms::Label IWLabel5;
    webforms::Image TIWAdvImage2;
    webforms::Button TIWIPhoneButton1;
};

}  // namespace vandrel::pages::iphone
