#include "call_log_view.h"

#include "shared/frames/phone_frame.h"
#include "shared/logic/call_log.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

PhoneListCallLogView::PhoneListCallLogView(const FamilyPolicy& family, webforms::PhoneList& list)
    : family_(family), list_(list)
{
}

PhoneCallLogView::PhoneCallLogView(const FamilyPolicy& family, PhoneCallLogControls controls)
    : PhoneListCallLogView(family, controls.list), c_(controls)
{
}

void PhoneCallLogView::Prepare()
{
    ShowFields(false);
    const char* pictures[] = {"icon_menu.png",     "icon_phone.png",    "icon_SMS.png",
                              "icon_mail.png",     "icon_close24.png",  "icon_CTI_phone.png",
                              "icon_facetime.png", "icon_skype.png",    "icon_delete.png"};
    for (size_t i = 0; i < c_.menu.size(); ++i)
        if (c_.menu[i])
            c_.menu[i]->setPicture(family_.pictures + QLatin1String(pictures[i]));
    c_.menu[0]->setTag(1);
}

void PhoneCallLogView::ToggleMenu()
{
    const bool open = c_.menu[0]->tag() == 1;
    for (size_t i = 1; i < c_.menu.size(); ++i)
        if (c_.menu[i])
            c_.menu[i]->setVisible(!open);
    c_.menu[0]->setTag(open ? 0 : 1);
}

void PhoneListCallLogView::ClearList()
{
    list_.clear();
}

bool PhoneListCallLogView::AddEntry(const HistoryEntry& e, const QString& picture)
{
    webforms::PhoneListItem it;
    it.caption = e.name;
    it.notes = e.dateTime + QLatin1Char('\n') + e.number + QLatin1Char('\n') + e.company;
    it.detail = true;
    it.image = picture;
    it.data = HistoryEntryData(e);
    list_.addItem(std::move(it));
    return true;
}

void PhoneListCallLogView::AddEmptyLine()
{
    list_.addItem(SectionItem(family_.callLogEmptyLineFromSlot ? CallLogController::Text(69) : kEmptyListCaption));
}

bool PhoneListCallLogView::HasItems() const
{
    return list_.count() > 0;
}

void PhoneListCallLogView::SelectFirst()
{
    list_.setSelectedIndex(0);
}

const QStringList* PhoneListCallLogView::SelectedData() const
{
    return ItemData(list_.selectedIndex());
}

const QStringList* PhoneListCallLogView::ItemData(int index) const
{
    if (index < 0 || index >= list_.count())
        return nullptr;
    return &list_.items()[size_t(index)].data;
}

void PhoneCallLogView::ShowFields(bool on)
{
    c_.regionRight.setVisible(on);
    c_.regionLeft.setVisible(!on);
}

}  // namespace vandrel::pages
