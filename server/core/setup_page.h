#pragma once

// The device setup page on "/Setup/": anybody chooses here, once per browser
// and server port, the device family, display mode, GSM-call and SMS modes,
// language, ASCII display and dial pause. The choices live only in cookies;
// save and clear end the session and send the browser to the start, where
// the routing reads the new cookies.

#include "cookies.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/input_controls.h"

namespace vandrel::core {

class TIWUserSession;

// The lists and captions every family's Setup page shares with this page.
// A family's page has no dial pause (null) and its own buttons.
struct SetupControls {
    webforms::Label& deviceLabel;     // IWLabel1
    webforms::ComboBox& device;       // IWComboBox1
    webforms::Label& displayLabel;    // IWLabel2
    webforms::ComboBox& display;      // IWComboBox2
    webforms::Label& callGsmLabel;    // IWLabel3
    webforms::ComboBox& callGsm;      // IWComboBox3
    webforms::Label& sendSmsLabel;    // IWLabel4
    webforms::ComboBox& sendSms;      // IWComboBox4
    webforms::Label& languageLabel;   // IWLabel5
    webforms::ComboBox& language;     // IWComboBox5
    webforms::CheckBox& ascii;        // IWCheckBox1
    webforms::Label* pauseLabel = nullptr;    // IWLabel6
    webforms::ComboBox* pause = nullptr;      // IWComboBox6
};
// The design's list entries and selections.
void FillSetupLists(SetupControls& c);
// The texts of text group 0 (loaded into the session) on the labels, the
// box and the translated lists, then the language list from slot 18 with
// the session's language selected. The buttons are the page's own.
void SetSetupTexts(const TIWUserSession& s, SetupControls& c);
// The selections the request's cookies name.
void PreselectSetup(const webforms::Session& session, SetupControls& c);
// What the lists hold now, as the cookies store them.
cookies::SetupChoices SetupChoicesOf(const SetupControls& c);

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
    SetupControls controls();
};

}  // namespace vandrel::core
