#pragma once

// The iPhone family's CallLog page: the user's history lists with the
// round menu buttons (left region), the contact of an entry with its
// actions, the recall and back buttons (right region), and the clear
// confirmation.

#include "shared/call_log.h"
#include "shared/contact_action_panel.h"
#include "shared/contact_details.h"
#include "shared/phone_call_log_view.h"
#include "shared/phone_frame.h"

#include "webforms/basic_controls.h"
#include "webforms/form.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <array>

namespace vandrel::pages::iphone {

class TIWiPhoneCallLog : public PhoneRegionForm {
public:
    explicit TIWiPhoneCallLog(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    CallLogController& callLog() { return callLog_; }
    PhoneCallLogView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }
    std::array<webforms::Button*, 9> menuButtons() { return TIWIButtonMenu.buttons(); }

    webforms::Region IWRegionLeft;
    webforms::PhoneList TIWIPhoneList1;
    // TIWIButtonMenu0 .. TIWIButtonMenu8.
    RoundMenuButtons<9> TIWIButtonMenu{IWRegionLeft};
    webforms::StaticMenu TIWIPhoneMenu1;

    webforms::Region IWRegionRight;
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
    webforms::Button TIWIPhoneButton2;
    webforms::Button TIWIPhoneButton1;
    // IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    ContactFieldControls fields{TIWIPhoneScrollRegion1};

    // The clear confirmation; the action dialogs are the panel's.
    webforms::MessageDialog TIWAdvMessageDialog1;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    PhoneCallLogView view_;
    CallLogController callLog_;
};

}  // namespace vandrel::pages::iphone
