#pragma once

// The tablets' Users page (iPad, Android tablet): under the title bar (the
// user shown, Previous and Next) the list of users with the strip of a
// prepared add, edit or delete at its bottom, beside the user's fields; the
// menu bar of five items; the no-rights dialog.

#include "shared/frames/phone_frame.h"
#include "shared/logic/users_controller.h"
#include "shared/pad/split_users_view.h"
#include "shared/parts/user_fields_panel.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"
#include "webforms/tablet_controls.h"

namespace vandrel::pages {

struct PadUsersLayout {
    // The list's item height.
    int listItemHeight = 45;
};

class PadUsersPage : public PadStyleForm, public UserFieldsPanel {
public:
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

protected:
    PadUsersPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                 const PadUsersLayout& layout = {});

private:
    void layOut(const PadUsersLayout& layout);
    void bindEvents();

    SplitUsersView view_;
    UsersController users_;
};

}  // namespace vandrel::pages
