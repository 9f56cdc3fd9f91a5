#pragma once

// The smartphone family's CallLog page: below the header bar with the way
// back, the entries of one history list over their cache with the Up and
// Down pictures and the seven-item menu (left region), or the entry's
// contact with its action pictures and the recall button (right region);
// the clear confirmation, the action dialogs and the one-shot refresh.

#include "shared/call_log.h"
#include "shared/classic_call_log_view.h"
#include "shared/classic_frame.h"
#include "shared/contact_action_panel.h"
#include "shared/contact_details.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages::smartphone {

class TIWSmartPhoneCallLog : public ClassicForm {
public:
    explicit TIWSmartPhoneCallLog(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    CallLogController& callLog() { return callLog_; }
    ClassicCallLogView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }

    webforms::Region IWRegionSplit;
    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Button BackButton;

    webforms::Region IWRegionLeft;
    webforms::StaticMenu TIWIPhoneList1;
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;

    // The contact: IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19, the
    // recall button; the action pictures are the panel's.
    webforms::Region IWRegionRight;
    ContactFieldControls fields{IWRegionRight};
    webforms::Button TIWIPhoneButton1;

    webforms::StaticMenu TIWIPhoneMenu1;
    // The clear confirmation; the action dialogs are the panel's.
    webforms::MessageDialog TIWAdvMessageDialog1;
    webforms::Timer IWTimerRefresh;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    ClassicCallLogView view_;
    CallLogController callLog_;
};

}  // namespace vandrel::pages::smartphone
