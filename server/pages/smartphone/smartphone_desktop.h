#pragma once

// The smartphone family's desktop page: home menu, telephone display with
// busy lamps, phone choice, dial dialog and refresh timer.

#include "shared/frames/classic_frame.h"
#include "shared/parts/desktop_page.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneDesktop : public ClassicBandsForm, public DesktopPage {
public:
    explicit TIWSmartPhoneDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;
};

}  // namespace vandrel::pages::smartphone
