#pragma once

// The device setup page on "/Setup/": anybody chooses here, once per browser
// and server port, the device family, display mode, GSM-call and SMS modes,
// language, ASCII display and dial pause. The choices live only in cookies;
// save and clear end the session and send the browser to the start, where
// the routing reads the new cookies.

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/input_controls.h"

namespace vandrel::core {

class TIWSetup : public webforms::Form {
public:
    explicit TIWSetup(webforms::Session& session);

    void IWAppFormCreate() override;
    void IWButton1Click();  // save
    void IWButton2Click();  // clear

    // Scheme, host and port of a URL, without its path.
    static QString GetURLBaseFull(const QString& url);

    webforms::PhoneStyle TIWIPhoneStyle1;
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
    webforms::Label IWLabel6;
    webforms::ComboBox IWComboBox6;
    webforms::CheckBox IWCheckBox1;
    webforms::Button IWButton1;
    webforms::Button IWButton2;

private:
    void setTexts();
    void preselect();
};

}  // namespace vandrel::core
