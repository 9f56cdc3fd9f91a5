#pragma once

// The tablets' CallLog page (iPad, Android tablet): under the title bar the
// split view - the history list beside the entry's contact with its actions
// and the recall button - and the menu bar of the family's lists, Delete and
// Close; the clear confirmation. Which lists there are, the empty line and
// the phones' words are the family's policy.

#include "shared/frames/phone_frame.h"
#include "shared/logic/call_log.h"
#include "shared/logic/contact_details.h"
#include "shared/pad/split_call_log_view.h"
#include "shared/parts/contact_action_panel.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"
#include "webforms/tablet_controls.h"

namespace vandrel::pages {

class PadCallLogPage : public PadStyleForm {
public:
    bool needsLogon() const override { return true; }
    void IWAppFormCreate() override;
    void IWAppFormRender() override;

    CallLogController& callLog() { return callLog_; }
    SplitCallLogView& view() { return view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return actions_; }

    webforms::PhoneSplitRegion TIWIPhoneRegionSplit;
    webforms::Region& IWRegionLeft = TIWIPhoneRegionSplit.left();
    webforms::Region& IWRegionRight = TIWIPhoneRegionSplit.right();
    webforms::PhoneList TIWIPhoneList1;
    webforms::ScrollRegion TIWIPhoneScrollRegion1;
    // The recall, beside the name.
    webforms::Button TIWIPhoneButton1;
    // IWLabel0 .. IWLabel19 and IWEdit0 .. IWEdit19.
    ContactFieldControls fields{TIWIPhoneScrollRegion1};
    webforms::PhoneMenuBar TIWIPhoneMenu1;
    // The clear confirmation; the action dialogs are the panel's.
    webforms::MessageDialog TIWAdvMessageDialog1;

protected:
    PadCallLogPage(webforms::Session& session, const QString& className, const FamilyPolicy& family);

private:
    void layOut();
    void bindEvents();

    ContactDetails details_;
    ContactActionPanel actions_;
    SplitCallLogView view_;
    CallLogController callLog_;
};

}  // namespace vandrel::pages
