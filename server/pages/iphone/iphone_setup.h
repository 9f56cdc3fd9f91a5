#pragma once

// The iPhone family's Setup page: the device setup's preferences for this
// browser and server port, without the dial pause, from the Settings page's
// menu and back to it. Nothing here ends the session.

#include "shared/family_setup_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::iphone {

class TIWiPhoneSetup : public PhoneStyleForm, public SetupPage {
public:
    explicit TIWiPhoneSetup(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override { CreateSetup(&IWLabelHeader); }
    void IWAppFormRender() override { RenderSetup(*this); }

    webforms::Button& TIWIPhoneButton1 = saveButton_;
    webforms::Button& TIWIPhoneButton2 = closeButton_;
};

}  // namespace vandrel::pages::iphone
