#include "split_call_log_view.h"

#include "shared/logic/call_log.h"

#include "webforms/tablet_controls.h"

namespace vandrel::pages {

namespace {

constexpr int kSlotTitle = 70;
// The menu's texts: the six lists' (the FaceTime list's among them), then
// Delete and Close.
constexpr int kSlotFirstList = 60;
constexpr int kSlotDelete = 66;
constexpr int kSlotClose = 67;

}  // namespace

SplitCallLogView::SplitCallLogView(const FamilyPolicy& family, SplitCallLogControls controls)
    : PhoneListCallLogView(family, controls.list), c_(controls)
{
}

void SplitCallLogView::Prepare()
{
    c_.header.setCaption(CallLogController::Text(kSlotTitle));
    c_.header.setButtonVisible(webforms::PhoneHeader::Left, false);
    c_.header.setButtonVisible(webforms::PhoneHeader::Right, false);
    c_.split.setLeftWidth(kListWidth);
    c_.split.setRightLeft(kContactLeft);

    std::vector<webforms::PhoneMenuItem> items;
    for (const CallLogList& list : CallLogLists(family_)) {
        // The texts stand in the order of all six lists, FaceTime's included.
        const int slot = kSlotFirstList + list.kind - 1;
        items.push_back({CallLogController::Text(slot), family_.pictures + QLatin1String(list.picture), {}, false});
    }
    items.push_back({CallLogController::Text(kSlotDelete), family_.pictures + QStringLiteral("icon_delete.png"), {},
                     false});
    items.push_back({CallLogController::Text(kSlotClose), family_.pictures + QStringLiteral("icon_close24.png"), {},
                     false});
    c_.menu.setItems(std::move(items));
    c_.menu.setSelectedIndex(0);
}

void SplitCallLogView::ShowSelection(int lastSelection)
{
    c_.menu.setSelectedIndex(lastSelection);
}

}  // namespace vandrel::pages
