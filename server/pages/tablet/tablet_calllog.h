#pragma once

// The tablet family's CallLog page: under the header bar the entries of
// one history list over their cache (left region) beside the entry's
// contact with its action pictures, links and the recall button (right
// region), both always shown; the seven-item menu with pictures, the clear
// confirmation, the actions' dialogs and the one-shot refresh.

#include "shared/call_log.h"
#include "shared/classic_call_log_view.h"
#include "shared/classic_frame.h"
#include "shared/contact_action_panel.h"
#include "shared/contact_details.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages::tablet {

class TIWTabletCallLog : public ClassicForm {
public:
    explicit TIWTabletCallLog(webforms::Session& session);

    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    CallLogController& callLog() { return callLog_; }
    ClassicSplitCallLogView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }

    webforms::GradientBar TIWIPhoneHeader1;
    webforms::Region IWRegionHeader;
    webforms::Label IWLabelHeader;
    webforms::Region TIWIPhoneRegionSplit;

    webforms::Region IWRegionLeft;
    webforms::StaticMenu TIWIPhoneList1;

    // The contact: IWLabel0 .. IWLabel19 over IWEdit0 .. IWEdit19, the
    // recall button; the action pictures, labels and links are the panel's.
    webforms::Region IWRegionRight;
    webforms::GradientBar TIWGradient2;
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;
    ContactFieldControls fields{IWRegionRight};
    webforms::Button TIWIPhoneButton1;

    webforms::StaticMenu TIWIPhoneMenu1;
    // The clear confirmation; TIWAdvMessageDialog2 .. 4 are the panel's.
    webforms::MessageDialog TIWAdvMessageDialog1;
    webforms::Timer IWTimerRefresh;

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    ClassicSplitCallLogView view_;
    CallLogController callLog_;
};

}  // namespace vandrel::pages::tablet
