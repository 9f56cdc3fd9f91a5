#pragma once

// The Settings page of the classic design on a wide page (tablet, text
// tablet): under the header bar the user's DSS keys (three pages of two
// columns of three), the option check boxes, the refresh, session and list
// numbers and the call forwarding in a centred region, with the menu Setup,
// Save, Close along the bottom. A family's page only names it.

#include "shared/classic/settings_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages {

// The regions come first: the settings' controls go into them.
struct WideSettingsRegions {
    explicit WideSettingsRegions(webforms::Container& form);
    webforms::GradientBar TIWGradientLabel1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::Region TIWIPhoneRegion1;
    webforms::Region IWRegion1;
};

class WideSettingsPage : public ClassicForm, public WideSettingsRegions, public ClassicSettingsPage {
public:
    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderSettings(*this); }

    // The headings of the right key column; the list rows' caption.
    webforms::Label IWLabel3, IWLabel4;
    webforms::Label& IWLabel5 = listRowsLabel;

protected:
    WideSettingsPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                     std::function<void()> openSetup);

private:
    void layOut();
};

}  // namespace vandrel::pages
