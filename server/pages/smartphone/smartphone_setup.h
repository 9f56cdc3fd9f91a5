#pragma once

// The smartphone family's Setup page: the browser's device family, display
// mode, GSM-call and SMS modes, language and ASCII display for this server
// port, on a content region without bands; from the Settings page's menu
// and back to it.

#include "shared/classic_frame.h"

#include "setup_page.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneSetup : public ClassicForm {
public:
    explicit TIWSmartPhoneSetup(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    webforms::Region IWRegion1;
    webforms::Label IWLabel1;
    webforms::ComboBox IWComboBox1;
    webforms::Label IWLabel2;
    webforms::ComboBox IWComboBox2;
    webforms::Label IWLabel3;
    webforms::ComboBox IWComboBox3;
    webforms::Label IWLabel4;
    webforms::ComboBox IWComboBox4;
    webforms::Label IWLabel5;
    webforms::ComboBox IWComboBox5;
    webforms::CheckBox IWCheckBox1;
    webforms::Button IWButton1;
    webforms::Button IWButton2;

private:
    core::SetupControls controls();
};

}  // namespace vandrel::pages::smartphone
