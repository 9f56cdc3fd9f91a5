#pragma once

// The iPad family's desktop page: home menu, the wide telephone display
// with busy lamps, clock and date, phone choice, dial dialog and refresh
// timer, the device named in the footer.

#include "shared/frames/phone_frame.h"
#include "shared/parts/desktop_page.h"

namespace vandrel::pages::ipad {

class TIWiPadDesktop : public PadStyleForm, public PadDesktopPage {
public:
    explicit TIWiPadDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;
};

}  // namespace vandrel::pages::ipad
