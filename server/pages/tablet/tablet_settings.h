#pragma once

// The tablet family's Settings page: under the title bar the user's DSS
// keys (three pages of two columns), the option check boxes, the refresh,
// session and list numbers and the call forwarding in a centred region,
// with the menu Setup, Save, Close along the bottom.

#include "shared/classic_frame.h"
#include "shared/classic_settings_page.h"

namespace vandrel::pages::tablet {

// The regions come first: the settings' controls go into them.
struct SettingsRegions {
    explicit SettingsRegions(webforms::Container& form);
    webforms::GradientBar TIWGradientLabel1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::Region TIWIPhoneRegion1;
    webforms::Region IWRegion1;
};

class TIWTabletSettings : public ClassicForm, public SettingsRegions, public ClassicSettingsPage {
public:
    explicit TIWTabletSettings(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderSettings(*this); }

    // The headings of the right key column; the list rows' caption.
    webforms::Label IWLabel3, IWLabel4;
    webforms::Label& IWLabel5 = listRowsLabel;

private:
    void layOut();
};

}  // namespace vandrel::pages::tablet
