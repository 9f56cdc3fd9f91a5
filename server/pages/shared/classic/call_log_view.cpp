#include "call_log_view.h"

#include "shared/frames/classic_frame.h"
#include "shared/logic/call_log.h"
#include "shared/logic/page_texts.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

namespace {

// The texts of the menu: a list's by its history kind (GSM call 60 .. Skype
// 65), then clear and close; the empty list's line; the header.
int listSlot(int kind)
{
    return 59 + kind;
}
constexpr int kSlotDelete = 66;
constexpr int kSlotClose = 67;
constexpr int kSlotEmptyList = 69;
constexpr int kSlotTitle = 70;

}  // namespace

ClassicCallLogView::ClassicCallLogView(const FamilyPolicy& family, ClassicCallLogControls controls)
    : family_(family), c_(controls), entries_(controls.list, kCallLogCacheSize, kCallLogScrollStep)
{
}

void ClassicCallLogView::Prepare()
{
    ShowFields(false);
    c_.menu.clear();
    auto item = [&](const QString& icon, int slot) {
        webforms::StaticMenuItem i;
        i.captionHtml = MenuItemHtml(family_, icon, CallLogController::Text(slot));
        c_.menu.addItem(std::move(i));
    };
    for (const CallLogList& list : CallLogLists(family_)) {
        // The CTI item's picture is spelt apart from its entries'.
        item(list.kind == kHistoryCti ? QStringLiteral("icon_CTI_Phone.png") : QLatin1String(list.picture),
             listSlot(list.kind));
    }
    item(QStringLiteral("icon_delete.png"), kSlotDelete);
    item(QStringLiteral("icon_close24.png"), kSlotClose);
    c_.menu.setSelectedIndex(0);
    c_.up.setPicture(family_.pictures + QStringLiteral("icon_up.png"));
    c_.down.setPicture(family_.pictures + QStringLiteral("icon_down.png"));
}

void ClassicCallLogView::ClearList()
{
    entries_.Clear();
}

bool ClassicCallLogView::AddEntry(const HistoryEntry& e, const QString& picture)
{
    TPhoneList entry;
    entry.Caption = e.name;
    entry.Image = family_.textOnly ? QString() : picture;
    entry.Note = e.dateTime + QLatin1Char('\n') + e.number + QLatin1Char('\n') + e.company;
    entry.Data = HistoryEntryData(e);
    // An entry stays listed when Up and Down draw the list again.
    entry.Tag = entries_.cache().count() + 1;
    return entries_.AddEntry(std::move(entry));
}

void ClassicCallLogView::AddEmptyLine()
{
    entries_.AddFixed(CallLogController::Text(kSlotEmptyList));
}

bool ClassicCallLogView::HasItems() const
{
    return c_.list.count() > 0;
}

void ClassicCallLogView::SelectFirst()
{
    c_.list.setSelectedIndex(0);
}

const QStringList* ClassicCallLogView::SelectedData() const
{
    static const QStringList kNoEntry;
    const int i = c_.list.selectedIndex();
    if (i < 0 || i >= c_.list.count())
        return nullptr;
    const int n = entries_.SelectedEntry();
    return n ? &entries_.cache().entry(n).Data : &kNoEntry;
}

const QStringList* ClassicCallLogView::ItemData(int index) const
{
    const int n = entries_.ItemEntry(index);
    return n ? &entries_.cache().entry(n).Data : nullptr;
}

bool ClassicCallLogView::Scroll(bool down)
{
    return entries_.Scroll(down, CallLogController::Text(kSlotEmptyList)) && c_.list.selectedIndex() >= 0;
}

void ClassicCallLogView::ShowSelection(int lastSelection)
{
    c_.menu.setSelectedIndex(lastSelection);
}

void ClassicCallLogView::ShowFields(bool on)
{
    c_.regionLeft.setVisible(!on);
    c_.menu.setVisible(!on);
    c_.regionRight.setVisible(on);
    if (c_.back)
        c_.back->setVisible(on);
    SetCaption(c_.header, on ? QString() : CallLogController::Text(kSlotTitle));
}

void ClassicSplitCallLogView::Prepare()
{
    ClassicCallLogView::Prepare();
    for (webforms::Control* c : {&c_.regionLeft, &c_.regionRight, static_cast<webforms::Control*>(&c_.menu)})
        c->setVisible(true);
    if (!fixedHeader_)
        SetCaption(c_.header, CallLogController::Text(kSlotTitle));
}

}  // namespace vandrel::pages
