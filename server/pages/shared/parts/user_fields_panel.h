#pragma once

// The user's fields on the Users pages with pictures: name, login and
// password, the three extensions, the seven rights boxes, the gateway
// account and the two dialling boxes, label over field, in a scrolling
// region of the page. A page derives from its form and then from this, so
// that the region stands on the form under its designed name.

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"

#include <array>

namespace vandrel::pages {

class UserFieldsPanel {
public:
    UserFieldsPanel(webforms::Container& form, const QString& regionName);
    UserFieldsPanel(const UserFieldsPanel&) = delete;
    UserFieldsPanel& operator=(const UserFieldsPanel&) = delete;

    std::array<webforms::Edit*, 8> edits();
    std::array<webforms::CheckBox*, 9> boxes();
    std::array<webforms::Control*, 8> captions();

    webforms::ScrollRegion fieldsRegion;
    webforms::Label IWLabel1, IWLabel2, IWLabel3, IWLabel4, IWLabel5, IWLabel6, IWLabel7, IWLabel8;
    webforms::Edit IWEdit0, IWEdit1, IWEdit2, IWEdit3, IWEdit4, IWEdit5, IWEdit6, IWEdit7;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3, IWCheckBox4, IWCheckBox5;
    webforms::CheckBox IWCheckBox6, IWCheckBox7, IWCheckBox8, IWCheckBox9;

protected:
    // From top down, width pixels wide at left: name, login, password and
    // the extensions, the rights boxes, the gateway pair, the dialling boxes.
    void LayOutUserFields(int left, int top, int width);
};

}  // namespace vandrel::pages
