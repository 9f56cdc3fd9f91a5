#pragma once

// The text tablet family's desktop page: between the bands the wide line
// display with the clock, the date and the other phones' line, the key page
// and phone choice beside it, the menu buttons and the dial box under it.

#include "shared/text/pages.h"

namespace vandrel::pages::tablettext {

class TIWTabletTextDesktop : public TextPadForm, public TextDesktopPage {
public:
    explicit TIWTabletTextDesktop(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Region& IWRegion3 = IWRegion2;
    webforms::ClockLabel& TIWClock1 = *clock;
    webforms::ClockLabel& TIWDateLabel1 = *date;
    webforms::Label& IWLabel3 = *otherPhones;
    webforms::GradientBar& TIWGradient2 = *separator;
};

}  // namespace vandrel::pages::tablettext
