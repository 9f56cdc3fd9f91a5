#pragma once

// The iPhone family's Users page: the list of users with the round menu
// buttons over it and the edit region of a prepared add, edit or delete
// (IWRegion1), the user's fields (IWRegion2), and the no-rights dialog.

#include "shared/phone_frame.h"
#include "shared/phone_users_view.h"
#include "shared/users_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages::iphone {

class TIWiPhoneUsers : public PhoneRegionForm {
public:
    explicit TIWiPhoneUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    UsersController& users() { return users_; }
    PhoneUsersView& view() { return view_; }
    std::array<webforms::Button*, 8> menuButtons() { return TIWIButtonMenu.buttons(); }
    std::array<webforms::Edit*, 8> edits()
    {
        return {&IWEdit0, &IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6, &IWEdit7};
    }
    std::array<webforms::CheckBox*, 9> boxes()
    {
        return {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3, &IWCheckBox4, &IWCheckBox5,
                &IWCheckBox6, &IWCheckBox7, &IWCheckBox8, &IWCheckBox9};
    }

    webforms::Region IWRegion1;
    webforms::PhoneList TIWIPhoneList1;
    // TIWIButtonMenu0 .. TIWIButtonMenu7.
    RoundMenuButtons<8> TIWIButtonMenu{IWRegion1};
    webforms::Region IWRegionEditDel;
    webforms::Button TIWIPhoneButton2;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton2;

    webforms::ScrollRegion IWRegion2;
    webforms::Button TIWIPhoneButton1;
    webforms::Label IWLabel1, IWLabel2, IWLabel3, IWLabel4, IWLabel5, IWLabel6, IWLabel7, IWLabel8;
    webforms::Edit IWEdit0, IWEdit1, IWEdit2, IWEdit3, IWEdit4, IWEdit5, IWEdit6, IWEdit7;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3, IWCheckBox4, IWCheckBox5;
    webforms::CheckBox IWCheckBox6, IWCheckBox7, IWCheckBox8, IWCheckBox9;

    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    void layOut();
    void bindEvents();

    PhoneUsersView view_;
    UsersController users_;
};

}  // namespace vandrel::pages::iphone
