#pragma once

// The iPhone family's about page: the product's name and version and the
// maker's links.

#include "shared/help_about_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::iphone {

class TIWiPhoneAbout : public PhoneStyleForm, public AboutPage {
public:
    explicit TIWiPhoneAbout(webforms::Session& session);

    void IWAppFormCreate() override { CreateAboutPage(); }
    void IWAppFormRender() override { RenderAboutPage(*this); }
};

}  // namespace vandrel::pages::iphone
