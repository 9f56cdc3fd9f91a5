#pragma once

// The iPad family's Users page: under the title bar (the user shown,
// Previous and Next) the list of users with the strip of a prepared add,
// edit or delete at its bottom, beside the user's fields; the menu bar of
// five items; the no-rights dialog.

#include "shared/phone_frame.h"
#include "shared/split_users_view.h"
#include "shared/user_fields_panel.h"
#include "shared/users_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"
#include "webforms/tablet_controls.h"

namespace vandrel::pages::ipad {

class TIWiPadUsers : public PadStyleForm, public UserFieldsPanel {
public:
    explicit TIWiPadUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    UsersController& users() { return users_; }
    SplitUsersView& view() { return view_; }

    webforms::Region IWRegionLeft;
    webforms::PhoneList TIWIPhoneList1;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton2;
    // The thin bar between the list and the fields (UserFieldsPanel, IWRegionRight).
    webforms::Region IWRegionBar;
    webforms::Region& IWRegionRight = fieldsRegion;
    webforms::PhoneMenuBar TIWIPhoneMenu1;
    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    void layOut();
    void bindEvents();

    SplitUsersView view_;
    UsersController users_;
};

}  // namespace vandrel::pages::ipad
