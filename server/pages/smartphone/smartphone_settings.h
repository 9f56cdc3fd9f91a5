#pragma once

// The smartphone family's Settings page: the user's DSS keys, the option
// check boxes, the refresh, session and list numbers and the call
// forwarding, with the menu Setup, Save, Close; the top band without a
// footer.

#include "shared/classic_frame.h"
#include "shared/user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

#include <array>
#include <memory>

namespace vandrel::pages::smartphone {

class TIWSmartPhoneSettings : public ClassicBandsForm {
public:
    explicit TIWSmartPhoneSettings(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    SettingsController& settings() { return settings_; }

    webforms::Label IWLabel1, IWLabel2;
    webforms::Label IWLabelDSS1, IWLabelDSS2, IWLabelDSS3;
    // IWEditTel1 .. IWEditTel36 at index 0 .. 35.
    std::array<std::unique_ptr<webforms::Edit>, 36> IWEditTel;
    // IWCheckBox1 .. IWCheckBox11 at index 0 .. 10.
    std::array<std::unique_ptr<webforms::CheckBox>, 11> IWCheckBox;
    webforms::Edit IWEdit1, IWEdit2;
    webforms::Label IWLabel3;
    webforms::Edit IWEdit3, IWEdit4, IWEdit5, IWEdit6;
    webforms::StaticMenu TIWIPhoneMenu1;

private:
    void layOut();
    SettingsControls controls();

    SettingsController settings_;
};

}  // namespace vandrel::pages::smartphone
