#pragma once

// The tablet family's desktop page: between the bands the wide telephone
// display with the clock and the date, the selectors beside it, the menu
// pictures with their captions, the dial and notice dialogs and the
// refresh timer.

#include "shared/frames/classic_frame.h"
#include "shared/parts/desktop_page.h"

namespace vandrel::pages::tablet {

class TIWTabletDesktop : public ClassicPadForm, public PadDesktopPage {
public:
    explicit TIWTabletDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;
};

}  // namespace vandrel::pages::tablet
