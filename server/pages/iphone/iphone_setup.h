#pragma once

// The iPhone family's Setup page: the device setup's preferences for this
// browser and server port, without the dial pause, from the Settings page's
// menu and back to it. Nothing here ends the session.

#include "shared/phone_frame.h"

#include "setup_page.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

namespace vandrel::pages::iphone {

class TIWiPhoneSetup : public PhoneStyleForm {
public:
    explicit TIWiPhoneSetup(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    void TIWIPhoneButton1ButtonClick();  // save
    void TIWIPhoneButton2ButtonClick();  // close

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
    webforms::Button TIWIPhoneButton1;
    webforms::Button TIWIPhoneButton2;

private:
    core::SetupControls controls();
};

}  // namespace vandrel::pages::iphone
