#pragma once

// The smartphone family's Users page: below the header bar (the user's
// name between the paging buttons), the list of one window of users over
// its cache with the Up and Down pictures and the strip of a prepared
// operation (IWRegion2), or the user's fields (IWRegion3); the five-item
// menu and the no-rights notice.

#include "shared/classic_frame.h"
#include "shared/classic_users_view.h"
#include "shared/users_controller.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages::smartphone {

class TIWSmartPhoneUsers : public ClassicForm {
public:
    explicit TIWSmartPhoneUsers(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    UsersController& users() { return users_; }
    ClassicUsersView& view() { return view_; }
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
    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::Button LeftButton;
    webforms::Button RightButton;

    webforms::Region IWRegion2;
    webforms::StaticMenu TIWIPhoneList1;
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;
    webforms::Region IWRegionEditDel;
    webforms::Label IWLabelInfo;
    webforms::Label IWLabelInfoEx;
    webforms::Button TIWSaveDelButton;
    webforms::Button TIWCancelButton;

    webforms::Region IWRegion3;
    webforms::Label IWLabel1, IWLabel2, IWLabel3, IWLabel4, IWLabel5, IWLabel6, IWLabel7, IWLabel8;
    webforms::Edit IWEdit0, IWEdit1, IWEdit2, IWEdit3, IWEdit4, IWEdit5, IWEdit6, IWEdit7;
    webforms::CheckBox IWCheckBox1, IWCheckBox2, IWCheckBox3, IWCheckBox4, IWCheckBox5;
    webforms::CheckBox IWCheckBox6, IWCheckBox7, IWCheckBox8, IWCheckBox9;

    webforms::StaticMenu TIWIPhoneMenu1;
    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    void layOut();
    void bindEvents();

    ClassicUsersView view_;
    UsersController users_;
};

}  // namespace vandrel::pages::smartphone
