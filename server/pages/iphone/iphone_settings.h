#pragma once

// The iPhone family's Settings page: the user's DSS keys, option switches,
// refresh, session and list numbers and call forwarding, with the menu
// Setup, Save, Close.

#include "shared/phone_frame.h"
#include "shared/user_settings.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"

#include <array>
#include <memory>

namespace vandrel::pages::iphone {

class TIWiPhoneSettings : public PhoneStyleForm {
public:
    explicit TIWiPhoneSettings(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    void TIWIPhoneMenu1ItemClick(int index);

    SettingsController& settings() { return settings_; }

    webforms::Label IWLabel1, IWLabel2;
    webforms::Label IWLabelDSS1, IWLabelDSS2, IWLabelDSS3;
    // IWEditTel1 .. IWEditTel36 at index 0 .. 35.
    std::array<std::unique_ptr<webforms::Edit>, 36> IWEditTel = makeKeys(IWRegion1);
    // TIWIPhoneOnOffButton1 .. 11 at index 0 .. 10, with their labels
    // IWLabel5 .. IWLabel12 and IWLabel14 .. IWLabel16.
    std::array<std::unique_ptr<webforms::OnOffSwitch>, 11> TIWIPhoneOnOffButton = makeSwitches(IWRegion1);
    std::array<std::unique_ptr<webforms::Label>, 11> switchLabels = makeSwitchLabels(IWRegion1);
    webforms::Edit IWEdit1, IWEdit2;
    webforms::Label IWLabel13;
    webforms::Edit IWEdit3, IWEdit4, IWEdit5, IWEdit6;
    webforms::StaticMenu TIWIPhoneMenu1;

private:
    static std::array<std::unique_ptr<webforms::Edit>, 36> makeKeys(webforms::Container& parent);
    static std::array<std::unique_ptr<webforms::OnOffSwitch>, 11> makeSwitches(webforms::Container& parent);
    static std::array<std::unique_ptr<webforms::Label>, 11> makeSwitchLabels(webforms::Container& parent);
    void layOut();
    SettingsControls controls();

    SettingsController settings_;
};

}  // namespace vandrel::pages::iphone
