#pragma once

// The text phone family's Settings page: the user's DSS keys, the option
// check boxes, the refresh, session and list numbers and the call
// forwarding in one column, with the buttons Setup, Save, Close. The save
// sets the running session's time-out at once.

#include "shared/classic/settings_page.h"
#include "shared/text/pages.h"

#include "webforms/basic_controls.h"

namespace vandrel::pages::phonetext {

class TIWPhoneTextSettings : public TextForm, public ClassicSettingsFields {
public:
    explicit TIWPhoneTextSettings(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override { RenderSettings(*this); }

    webforms::Label& IWLabel3 = listRowsLabel;
    webforms::Button IWButton1, IWButton2, IWButton3;

private:
    void layOut();
};

}  // namespace vandrel::pages::phonetext
