#include "split_agenda_view.h"

#include "shared/logic/phonebook_list.h"

#include "webforms/list_controls.h"
#include "webforms/tablet_controls.h"

#include <algorithm>

namespace vandrel::pages {

namespace {

// The menu bar's items.
enum Item { kSortName = 0, kSortCompany, kSearch, kAdd, kEdit, kDelete, kClose, kItems };

const AgendaBox kBoxes[] = {AgendaBox::Filter, AgendaBox::Add, AgendaBox::EditDelete};

}  // namespace

SplitAgendaView::SplitAgendaView(const FamilyPolicy& family, SplitAgendaControls controls, ContactDetails& details)
    : PhoneListAgendaView(family, controls.list, details), c_(controls)
{
}

QString SplitAgendaView::ContactCaption(const QStringList& data)
{
    const QString book = AgendaPhonebookName(data.value(kDataPhonebook));
    return book.isEmpty() ? data.value(0) : data.value(0) + QStringLiteral(" (") + book + QLatin1Char(')');
}

webforms::Control& SplitAgendaView::panel(AgendaBox box) const
{
    switch (box) {
    case AgendaBox::Filter: return c_.filterPanel;
    case AgendaBox::Add: return c_.addPanel;
    case AgendaBox::EditDelete: return c_.editPanel;
    }
    return c_.filterPanel;
}

// ---- The list ----

void SplitAgendaView::SetWindowFlags(bool next, bool previous)
{
    c_.header.setButtonVisible(webforms::PhoneHeader::Left, previous);
    c_.header.setButtonVisible(webforms::PhoneHeader::Right, next);
}

void SplitAgendaView::ShowSelectedContact()
{
    if (const QStringList* data = details_.ShowListItem(list_))
        c_.header.setCaption(ContactCaption(*data));
}

void SplitAgendaView::RemoveSelected()
{
    const int i = list_.selectedIndex();
    if (i < 0 || i >= list_.count())
        return;
    const QString book = AgendaPhonebookName(list_.items()[size_t(i)].data.value(kDataPhonebook));
    PhoneListAgendaView::RemoveSelected();
    if (!book.isEmpty())
        c_.header.setCaption(book);
}

void SplitAgendaView::AppendContact(const QStringList& data)
{
    PhoneListAgendaView::AppendContact(data);
    c_.header.setCaption(ContactCaption(data));
}

void SplitAgendaView::ShowTitle(const QString& text)
{
    c_.header.setCaption(text);
}

// ---- The menu ----

void SplitAgendaView::Prepare()
{
    c_.split.setLeftWidth(kListWidth);
    c_.split.setRightLeft(kFieldsLeft);
    static const char* const kPictures[] = {"icon_agenda_desc.png", "icon_company_desc.png",   "icon_search24.png",
                                            "icon_contact_add.png", "icon_contact_edit.png",   "icon_contact_delete.png",
                                            "icon_close24.png"};
    std::vector<webforms::PhoneMenuItem> items;
    for (int i = 0; i < kItems; ++i)
        items.push_back({AgendaText(kAgendaSlotName + i), family_.pictures + QLatin1String(kPictures[i]), {}, false});
    c_.menu.setItems(std::move(items));
    using webforms::PhoneHeader;
    c_.header.setButtonCaption(PhoneHeader::Left, AgendaText(kAgendaSlotPrevious));
    c_.header.setButtonCaption(PhoneHeader::Right, AgendaText(kAgendaSlotNext));
    SetWindowFlags(false, false);
    CloseBoxArea();
}

void SplitAgendaView::ShowSort(int lastIndexSel)
{
    c_.menu.setSelectedIndex(lastIndexSel);
}

void SplitAgendaView::ShowSortDirections(bool nameAscending, bool companyAscending)
{
    c_.menu.setItemPicture(kSortName, family_.pictures + (nameAscending ? QStringLiteral("icon_agenda_desc.png")
                                                                        : QStringLiteral("icon_agenda_asc.png")));
    c_.menu.setItemPicture(kSortCompany, family_.pictures + (companyAscending ? QStringLiteral("icon_company_desc.png")
                                                                              : QStringLiteral("icon_company_asc.png")));
}

void SplitAgendaView::ShowFilterCount(int n)
{
    c_.menu.setItemIndicator(kSortName, n > 0 ? QString::number(n) : QString());
    c_.menu.setItemIndicatorVisible(kSortName, n > 0);
}

// ---- Boxes ----

void SplitAgendaView::FitList()
{
    for (AgendaBox b : kBoxes) {
        const webforms::Control& open = panel(b);
        if (open.isVisible()) {
            list_.setAlign(webforms::Align::None);
            list_.setBounds(0, 0, c_.split.leftWidth(), std::max(c_.split.height() - open.height(), 0));
            return;
        }
    }
    list_.setAlign(webforms::Align::Client);
}

bool SplitAgendaView::BoxOpen(AgendaBox box) const
{
    // The side panel answers for any box it holds.
    return c_.sidePanel ? BoxAreaOpen() : panel(box).isVisible();
}

bool SplitAgendaView::BoxAreaOpen() const
{
    for (AgendaBox b : kBoxes)
        if (panel(b).isVisible())
            return true;
    return false;
}

void SplitAgendaView::OpenBox(AgendaBox box)
{
    const webforms::Align side = c_.sidePanel ? webforms::Align::Top : webforms::Align::Bottom;
    for (AgendaBox b : kBoxes) {
        webforms::Control& p = panel(b);
        p.setVisible(b == box);
        p.setAlign(b == box ? side : webforms::Align::None);
    }
    if (c_.sidePanel) {
        list_.setVisible(false);
        c_.sidePanel->setVisible(true);
        return;
    }
    FitList();
}

void SplitAgendaView::CloseBox(AgendaBox box)
{
    if (c_.sidePanel) {
        CloseBoxArea();
        return;
    }
    panel(box).setVisible(false);
    panel(box).setAlign(webforms::Align::None);
    FitList();
}

void SplitAgendaView::ShowFilteredList()
{
    // The filter box stays open beside the list it filtered; the side
    // panel gives the list its place back.
    if (c_.sidePanel)
        CloseBoxArea();
}

void SplitAgendaView::CloseBoxArea()
{
    for (AgendaBox b : kBoxes) {
        panel(b).setVisible(false);
        panel(b).setAlign(webforms::Align::None);
    }
    if (c_.sidePanel) {
        c_.sidePanel->setVisible(false);
        list_.setVisible(true);
        return;
    }
    FitList();
}

}  // namespace vandrel::pages
