#pragma once

// The smartphone family's Settings page: the user's DSS keys, the option
// check boxes, the refresh, session and list numbers and the call
// forwarding, with the menu Setup, Save, Close; the top band without a
// footer.

#include "shared/classic/settings_page.h"
#include "shared/frames/classic_frame.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneSettings : public ClassicBandsForm, public ClassicSettingsPage {
public:
    explicit TIWSmartPhoneSettings(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderSettings(*this); }

    webforms::Label& IWLabel3 = listRowsLabel;

private:
    void layOut();
};

}  // namespace vandrel::pages::smartphone
