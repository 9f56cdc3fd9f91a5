#pragma once

// The CallLog layout of the tablets: the list column beside the contact,
// both always shown, under a title bar without buttons; the menu bar at the
// bottom holds the family's lists, Delete and Close, and its selected item
// is the list shown.

#include "shared/phone/call_log_view.h"

namespace vandrel::webforms {
class PhoneHeader;
class PhoneMenuBar;
class PhoneSplitRegion;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct SplitCallLogControls {
    webforms::PhoneHeader& header;      // TIWIPhoneHeader1
    webforms::PhoneSplitRegion& split;  // TIWIPhoneRegionSplit: IWRegionLeft beside IWRegionRight
    webforms::PhoneList& list;          // TIWIPhoneList1, in the left column
    webforms::PhoneMenuBar& menu;       // TIWIPhoneMenu1
};

class SplitCallLogView : public PhoneListCallLogView {
public:
    // The columns: the list 300 pixels wide, the contact from 320.
    static constexpr int kListWidth = 300;
    static constexpr int kContactLeft = 320;

    SplitCallLogView(const FamilyPolicy& family, SplitCallLogControls controls);

    // The title (page text 70), the columns, the menu's items with their
    // pictures and texts (60 on), the first list selected.
    void Prepare() override;
    void ShowSelection(int lastSelection) override;
    void ShowFields(bool) override {}

private:
    SplitCallLogControls c_;
};

}  // namespace vandrel::pages
