#pragma once

// The CallLog page of the classic design (smartphone, tablet): the header
// bar, the entries of one history list over their cache (IWRegionLeft), the
// entry's contact with its action pictures and the recall button
// (IWRegionRight), the seven-item menu, the clear confirmation, the
// actions' dialogs and the one-shot refresh. On a phone the list and the
// contact take turns and BackButton on the header bar leads back
// (ClassicCallLogView, all in IWRegionSplit); on a wide page they stand side
// by side under a header label, the Up and Down pictures at the contact's
// edge (ClassicSplitCallLogView, in TIWIPhoneRegionSplit). A family's page
// derives from its form and from this, places the controls and calls
// CreateCallLog and RenderCallLog. A family without dialogs (the text
// families) takes the text actions, which ask in their region; the clear
// question stands in IWRegionErr over the list on a phone, in that same
// region with its own button IWButtonTel4 on a wide page, whose header
// then keeps its designed text.

#include "shared/classic/call_log_view.h"
#include "shared/logic/call_log.h"
#include "shared/logic/contact_details.h"
#include "shared/parts/contact_action_panel.h"
#include "shared/text/actions.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

#include <memory>

namespace vandrel::pages {

class ClassicCallLogPage {
public:
    // split: the wide page's layout; settings: the contact's action controls.
    ClassicCallLogPage(const FamilyPolicy& family, webforms::Form& form, bool split,
                       const ActionPanelSettings& settings);
    // The layouts without dialogs.
    ClassicCallLogPage(const FamilyPolicy& family, webforms::Form& form, const TextActionSettings& settings,
                       bool split = false);
    ClassicCallLogPage(const ClassicCallLogPage&) = delete;
    ClassicCallLogPage& operator=(const ClassicCallLogPage&) = delete;

    // The page's create after its start (text group 10) and its render.
    void CreateCallLog();
    void RenderCallLog(webforms::Form& form);

    CallLogController& callLog() { return callLog_; }
    ClassicCallLogView& view() { return *view_; }
    ContactDetails& details() { return details_; }
    ContactActionPanel& actions() { return *panel_; }
    TextActionPanel& textActions() { return *textPanel_; }

    // IWRegionSplit on a phone (the header bar in it), TIWIPhoneRegionSplit
    // on a wide page (the header bar above it).
    webforms::Region regionSplit;
    webforms::GradientBar TIWIPhoneHeader1;
    // The phone's way back to the list; the wide page's title over the bar.
    std::unique_ptr<webforms::Button> backButton;
    std::unique_ptr<webforms::Region> headerRegion;
    std::unique_ptr<webforms::Label> headerLabel;

    webforms::Region IWRegionLeft;
    webforms::StaticMenu TIWIPhoneList1;
    // The contact: IWLabel0 .. IWLabel19 over IWEdit0 .. IWEdit19, the
    // recall button; the action pictures, labels and links are the panel's.
    webforms::Region IWRegionRight;
    // The wide page's strip along the contact's edge.
    std::unique_ptr<webforms::GradientBar> edgeStrip;
    webforms::Image TIWAdvImageUp;
    webforms::Image TIWAdvImageDown;
    ContactFieldControls fields{IWRegionRight};
    webforms::Button TIWIPhoneButton1;

    webforms::StaticMenu TIWIPhoneMenu1;
    // TIWAdvMessageDialog1, the clear confirmation (TIWAdvMessageDialog2 ..
    // 4 are the panel's); null without dialogs.
    std::unique_ptr<webforms::MessageDialog> clearDialog;
    webforms::Timer IWTimerRefresh;

protected:
    // The phone's header bar, list, contact side and menu; the contact's
    // fields and the recall button are the family's.
    static constexpr int kPhoneHeight = 1273;
    void LayOutPhone(int width, int sideLeft);
    // The wide page's layout, width x height: the header bar with the title
    // over it, the list region beside the contact (the recall button at
    // recallLeft beside the name), the menu along the bottom.
    void LayOutWide(int width, int height, int recallLeft);

private:
    ClassicCallLogPage(const FamilyPolicy& family, webforms::Form& form, bool split,
                       const ActionPanelSettings* settings, const TextActionSettings* textSettings);
    void bindEvents();
    CallLogActions& panel();

    ContactDetails details_;
    // One of the two.
    std::unique_ptr<ContactActionPanel> panel_;
    std::unique_ptr<TextActionPanel> textPanel_;

public:
    // The clear question of a phone's page without dialogs, else null.
    std::unique_ptr<TextClearRegion> clearRegion;
    // The clear question of a wide page without dialogs, else null.
    std::unique_ptr<RegionClearQuestion> regionClear;

private:
    std::unique_ptr<ClassicCallLogView> view_;
    CallLogController callLog_;
};

}  // namespace vandrel::pages
