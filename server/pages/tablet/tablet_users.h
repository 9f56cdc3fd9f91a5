#pragma once

// The tablet family's Users page: under the header bar (the user's name
// between the paging buttons) the list of one window of users with the
// strip of a prepared operation at its bottom (IWRegion2) beside the
// user's fields with the Up and Down pictures (IWRegion3); the five-item
// menu with pictures, the no-rights dialog and the one-shot refresh.

#include "shared/classic_frame.h"
#include "shared/classic_users_view.h"
#include "shared/users_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages::tablet {

class TIWTabletUsers : public ClassicForm {
public:
    explicit TIWTabletUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    UsersController& users() { return users_; }
    ClassicSplitUsersView& view() { return view_; }
    std::array<webforms::Edit*, 8> edits()
    {
        return {&IWEdit0, &IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6, &IWEdit7};
    }
    std::array<webforms::CheckBox*, 9> boxes()
    {
        return {&IWCheckBox1, &IWCheckBox2, &IWCheckBox3, &IWCheckBox4, &IWCheckBox5,
                &IWCheckBox6, &IWCheckBox7, &IWCheckBox8, &IWCheckBox9};
    }

    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::Button LeftButton;
    webforms::Button RightButton;

    webforms::Region IWRegion1;
    webforms::Region IWRegion2;
    webforms::StaticMenu TIWIPhoneList1;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton;

    webforms::Region IWRegion3;
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;
    webforms::Label IWLabel0, IWLabel1, IWLabel2, IWLabel3, IWLabel4, IWLabel5, IWLabel6, IWLabel7;
    webforms::Edit IWEdit0, IWEdit1, IWEdit2, IWEdit3, IWEdit4, IWEdit5, IWEdit6, IWEdit7;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3, IWCheckBox4, IWCheckBox5;
    webforms::CheckBox IWCheckBox6, IWCheckBox7, IWCheckBox8, IWCheckBox9;

    webforms::StaticMenu TIWIPhoneMenu1;
    webforms::MessageDialog TIWAdvMessageDialog1;
    webforms::Timer IWTimerRefresh;

private:
    void layOut();
    void bindEvents();

    ClassicSplitUsersView view_;
    UsersController users_;
};

}  // namespace vandrel::pages::tablet
