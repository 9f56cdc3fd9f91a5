#pragma once

// The iPhone family's Users page: the list of users with the round menu
// buttons over it and the edit region of a prepared add, edit or delete
// (IWRegion1), the user's fields (IWRegion2), and the no-rights dialog.

#include "shared/phone_frame.h"
#include "shared/phone_users_view.h"
#include "shared/user_fields_panel.h"
#include "shared/users_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages::iphone {

class TIWiPhoneUsers : public PhoneRegionForm, public UserFieldsPanel {
public:
    explicit TIWiPhoneUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    UsersController& users() { return users_; }
    PhoneUsersView& view() { return view_; }
    std::array<webforms::Button*, 8> menuButtons() { return TIWIButtonMenu.buttons(); }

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

    // The user's fields (UserFieldsPanel) with the way back.
    webforms::ScrollRegion& IWRegion2 = fieldsRegion;
    webforms::Button TIWIPhoneButton1;

    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    void layOut();
    void bindEvents();

    PhoneUsersView view_;
    UsersController users_;
};

}  // namespace vandrel::pages::iphone
