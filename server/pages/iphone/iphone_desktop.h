#pragma once

// The iPhone family's desktop page: home menu, telephone display with busy
// lamps, phone choice, dial dialog and refresh timer.

#include "shared/desktop_page.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::iphone {

class TIWiPhoneDesktop : public PhoneStyleForm, public DesktopPage {
public:
    explicit TIWiPhoneDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;
};

}  // namespace vandrel::pages::iphone
