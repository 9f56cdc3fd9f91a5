#pragma once

// The iPhone family's Search page: the advanced filter's eight texts, the
// private columns and the phonebook to search; it opens the Agenda page
// with the filter in force.

#include "shared/phone_frame.h"
#include "shared/search_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

#include <array>

namespace vandrel::pages::iphone {

class TIWiPhoneSearch : public PhoneStyleForm {
public:
    explicit TIWiPhoneSearch(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;
    void TIWIPhoneButton1ButtonClick();       // filter
    void TIWIPhoneButton2AsyncButtonClick();  // clear the filter
    void TIWIPhoneButton3ButtonClick();       // back to the desktop

    SearchController& search() { return search_; }

    webforms::Button TIWIPhoneButton3;
    webforms::Label IWLabel1;
    webforms::Edit IWFilterName;
    webforms::Label IWLabel2;
    webforms::Edit IWFilterCompany;
    webforms::Label IWLabel3;
    webforms::Edit IWFilterDeparment;
    webforms::Label IWLabel4;
    webforms::Edit IWFilterMail;
    webforms::Label IWLabel5;
    webforms::Edit IWFilterFixPhone;
    webforms::Label IWLabel6;
    webforms::Edit IWFilterMobilePhone;
    webforms::Label IWLabel7;
    webforms::Edit IWFilterFax;
    webforms::Label IWLabel8;
    webforms::Edit IWFilterNote;
    webforms::CheckBox IWCheckBox1;
    webforms::ComboBox IWComboBox1;
    webforms::Button TIWIPhoneButton1;
    webforms::Button TIWIPhoneButton2;

private:
    SearchController search_;
};

}  // namespace vandrel::pages::iphone
