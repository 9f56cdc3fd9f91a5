#include "agenda_view.h"

#include "shared/frames/phone_frame.h"
#include "shared/logic/page_texts.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

namespace {

// The menu buttons by number.
enum Menu { kMenu = 0, kSortName, kSortCompany, kClose, kAdd, kEdit, kDeleteMenu, kSearch, kNext, kPrevious };

}  // namespace

PhoneListAgendaView::PhoneListAgendaView(const FamilyPolicy& family, webforms::PhoneList& list,
                                         ContactDetails& details)
    : family_(family), list_(list), details_(details)
{
}

PhoneAgendaView::PhoneAgendaView(const FamilyPolicy& family, PhoneAgendaControls controls, ContactDetails& details)
    : PhoneListAgendaView(family, controls.list, details), c_(controls)
{
}

webforms::Color PhoneAgendaView::FilterMarkerColor(bool filtered)
{
    return filtered ? webforms::Color::rgb(0xFF0000) : webforms::Color::rgb(0x5877A2);
}

webforms::Control& PhoneAgendaView::panel(AgendaBox box) const
{
    switch (box) {
    case AgendaBox::Filter: return c_.filterPanel;
    case AgendaBox::Add: return c_.addPanel;
    case AgendaBox::EditDelete: return c_.editPanel;
    }
    return c_.filterPanel;
}

// ---- The list ----

void PhoneListAgendaView::ClearList()
{
    list_.clear();
}

void PhoneListAgendaView::AddSection(const QString& caption)
{
    list_.addItem(SectionItem(caption));
}

void PhoneListAgendaView::AddContact(const QStringList& data, int tag)
{
    webforms::PhoneListItem item;
    item.caption = data.value(0);
    item.notes = data.value(1);
    item.image = family_.pictures + QStringLiteral("icon_contact.png");
    item.detail = true;
    item.tag = tag;
    item.data = data;
    list_.addItem(std::move(item));
}

void PhoneListAgendaView::AddNoContact(const QString& caption)
{
    list_.addItem(SectionItem(caption));
}

void PhoneListAgendaView::SelectFirstContact()
{
    list_.setSelectedIndex(-1);
    for (int i = 0; i < list_.count(); ++i) {
        if (!list_.items()[size_t(i)].section) {
            list_.setSelectedIndex(i);
            return;
        }
    }
}

bool PhoneListAgendaView::HasSelection() const
{
    return list_.selectedIndex() >= 0;
}

void PhoneListAgendaView::ShowSelectedContact()
{
    details_.ShowListItem(list_);
}

std::optional<QStringList> PhoneListAgendaView::SelectedContact() const
{
    const int i = list_.selectedIndex();
    if (i < 0 || i >= list_.count())
        return std::nullopt;
    return list_.items()[size_t(i)].data;
}

void PhoneListAgendaView::ShowAddItem(const QString& caption)
{
    list_.clear();
    AddSection(caption);
}

void PhoneListAgendaView::RenewSelected(const QStringList& fields)
{
    const int i = list_.selectedIndex();
    if (i < 0 || i >= list_.count())
        return;
    webforms::PhoneListItem item = list_.items()[size_t(i)];
    if (item.data.size() < kContactDataSize)
        return;
    item.data = fields.mid(0, kContactFields) << item.data.value(kDataPhonebook) << item.data.value(kDataKey);
    item.caption = item.data.value(0);
    item.notes = item.data.value(1);
    list_.setItem(i, std::move(item));
}

void PhoneListAgendaView::RemoveSelected()
{
    const int i = list_.selectedIndex();
    list_.removeItem(i);
    list_.setSelectedIndex(i - 1);
}

void PhoneListAgendaView::AppendContact(const QStringList& data)
{
    AddContact(data, 0);
}

void PhoneListAgendaView::MoveSelectionUp()
{
    list_.setSelectedIndex(list_.selectedIndex() - 1);
}

// ---- The layout ----

void PhoneAgendaView::SetWindowFlags(bool next, bool previous)
{
    c_.menu[kNext]->setTag(next ? 1 : 0);
    c_.menu[kPrevious]->setTag(previous ? 1 : 0);
    if (c_.menu[kMenu]->tag() == 1) {
        c_.menu[kNext]->setVisible(next);
        c_.menu[kPrevious]->setVisible(previous);
    }
}

// ---- The menu ----

void PhoneAgendaView::Prepare()
{
    c_.regionLeft.setAlign(webforms::Align::Client);
    c_.regionRight.setAlign(webforms::Align::Client);
    static const char* const kPictures[] = {"icon_menu.png",         "icon_agenda_desc.png",   "icon_company_desc.png",
                                            "icon_close24.png",      "icon_contact_add.png",   "icon_contact_edit.png",
                                            "icon_contact_delete.png", "icon_search24.png",    "icon_next.png",
                                            "icon_back.png"};
    for (int i = 0; i < 10; ++i)
        c_.menu[size_t(i)]->setPicture(family_.pictures + QLatin1String(kPictures[i]));
    ShowRegion(false);
    SetBack(false);
    c_.menu[kMenu]->setTag(1);
    c_.menu[kNext]->setTag(0);
    c_.menu[kPrevious]->setTag(0);
}

void PhoneAgendaView::ShowSort(int)
{
    // The round buttons show no selection.
}

void PhoneAgendaView::ShowSortDirections(bool nameAscending, bool companyAscending)
{
    c_.menu[kSortName]->setPicture(family_.pictures + (nameAscending ? QStringLiteral("icon_agenda_desc.png")
                                                                     : QStringLiteral("icon_agenda_asc.png")));
    c_.menu[kSortCompany]->setPicture(family_.pictures + (companyAscending ? QStringLiteral("icon_company_desc.png")
                                                                           : QStringLiteral("icon_company_asc.png")));
}

void PhoneAgendaView::ShowFilterCount(int n)
{
    c_.menu[kSearch]->setColor(FilterMarkerColor(n > 0));
}

void PhoneAgendaView::ToggleMenu()
{
    webforms::Button& menu = *c_.menu[kMenu];
    const bool open = menu.tag() != 1;
    ShowMenu(open);
    menu.setTag(open ? 1 : 0);
}

void PhoneAgendaView::ArataButoane(bool bx)
{
    if (!bx) {
        for (webforms::Button* b : c_.menu)
            b->setVisible(false);
        c_.panels.setAlign(webforms::Align::Client);
        return;
    }
    c_.menu[kMenu]->setVisible(true);
    ShowMenu(c_.menu[kMenu]->tag() == 1);
    c_.panels.setAlign(webforms::Align::None);
    ShowRegion(false);
    SetBack(false);
}

void PhoneAgendaView::ShowMenu(bool open)
{
    for (int i = kSortName; i <= kSearch; ++i)
        c_.menu[size_t(i)]->setVisible(open);
    // The window buttons only where there is a window that way.
    c_.menu[kNext]->setVisible(open && c_.menu[kNext]->tag() == 1);
    c_.menu[kPrevious]->setVisible(open && c_.menu[kPrevious]->tag() == 1);
}

// ---- Boxes, list and fields ----

void PhoneAgendaView::SetBack(bool continuing)
{
    SetCaption(c_.back, AgendaText(continuing ? kAgendaSlotContinue : kAgendaSlotContacts));
    c_.back.setTag(continuing ? 1 : 0);
}

void PhoneAgendaView::ShowRegion(bool fields)
{
    c_.regionRight.setVisible(fields);
    c_.regionLeft.setVisible(!fields);
}

void PhoneAgendaView::ShowPanel(webforms::Control& panel)
{
    panel.setAlign(webforms::Align::Top);
    panel.setVisible(true);
}

void PhoneAgendaView::HidePanel(webforms::Control& panel)
{
    panel.setVisible(false);
    panel.setAlign(webforms::Align::None);
}

void PhoneAgendaView::ShowList()
{
    c_.list.setVisible(true);
    c_.panels.setVisible(false);
}

void PhoneAgendaView::ShowPanels()
{
    c_.list.setVisible(false);
    c_.panels.setVisible(true);
}

bool PhoneAgendaView::BoxOpen(AgendaBox box) const
{
    return c_.panels.isVisible() && panel(box).isVisible();
}

bool PhoneAgendaView::BoxAreaOpen() const
{
    return c_.panels.isVisible();
}

void PhoneAgendaView::OpenBox(AgendaBox box)
{
    for (AgendaBox other : {AgendaBox::Filter, AgendaBox::Add, AgendaBox::EditDelete}) {
        if (other != box)
            HidePanel(panel(other));
    }
    ShowPanels();
    ArataButoane(false);
    ShowPanel(panel(box));
    if (box != AgendaBox::Filter) {
        ShowRegion(true);
        SetBack(true);
    }
}

void PhoneAgendaView::CloseBox(AgendaBox box)
{
    HidePanel(panel(box));
    ShowListSide();
}

void PhoneAgendaView::ShowFilteredList()
{
    ShowListSide();
}

void PhoneAgendaView::ShowListSide()
{
    ShowList();
    ArataButoane(true);
}

void PhoneAgendaView::CloseBoxArea()
{
    ShowList();
}

bool PhoneAgendaView::FieldsShown() const
{
    return c_.regionRight.isVisible();
}

void PhoneAgendaView::ShowFields(bool)
{
    ShowRegion(true);
}

void PhoneAgendaView::LeaveFields(bool)
{
    ShowRegion(false);
}

}  // namespace vandrel::pages
