#pragma once

// The text phone family's Settings page: the user's DSS keys, the option
// check boxes, the refresh, session and list numbers and the call
// forwarding in one column, with the buttons Setup, Save, Close.

#include "shared/text_pages.h"
#include "shared/user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

#include <array>
#include <memory>

namespace vandrel::pages::phonetext {

class TIWPhoneTextSettings : public TextForm {
public:
    explicit TIWPhoneTextSettings(webforms::Session& session);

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
    webforms::Button IWButton1, IWButton2, IWButton3;

private:
    void layOut();
    SettingsControls controls();

    SettingsController settings_;
};

}  // namespace vandrel::pages::phonetext
