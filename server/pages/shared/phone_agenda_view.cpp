#include "phone_agenda_view.h"

#include "page_texts.h"
#include "phone_frame.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

namespace {

// The menu buttons by number.
enum Menu { kMenu = 0, kSortName, kSortCompany, kClose, kAdd, kEdit, kDeleteMenu, kSearch, kNext, kPrevious };

}  // namespace

PhoneAgendaView::PhoneAgendaView(const FamilyPolicy& family, PhoneAgendaControls controls, ContactDetails& details)
    : family_(family), c_(controls), details_(details)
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

void PhoneAgendaView::ClearList()
{
    c_.list.clear();
}

void PhoneAgendaView::SetWindowFlags(bool next, bool previous)
{
    c_.menu[kNext]->setTag(next ? 1 : 0);
    c_.menu[kPrevious]->setTag(previous ? 1 : 0);
    if (c_.menu[kMenu]->tag() == 1) {
        c_.menu[kNext]->setVisible(next);
        c_.menu[kPrevious]->setVisible(previous);
    }
}

void PhoneAgendaView::AddSection(const QString& caption)
{
    c_.list.addItem(SectionItem(caption));
}

void PhoneAgendaView::AddContact(const QStringList& data, int tag)
{
    webforms::PhoneListItem item;
    item.caption = data.value(0);
    item.notes = data.value(1);
    item.image = family_.pictures + QStringLiteral("icon_contact.png");
    item.detail = true;
    item.tag = tag;
    item.data = data;
    c_.list.addItem(std::move(item));
}

void PhoneAgendaView::AddNoContact(const QString& caption)
{
    c_.list.addItem(SectionItem(caption));
}

void PhoneAgendaView::SelectFirstContact()
{
    c_.list.setSelectedIndex(-1);
    for (int i = 0; i < c_.list.count(); ++i) {
        if (!c_.list.items()[size_t(i)].section) {
            c_.list.setSelectedIndex(i);
            return;
        }
    }
}

bool PhoneAgendaView::HasSelection() const
{
    return c_.list.selectedIndex() >= 0;
}

void PhoneAgendaView::ShowSelectedContact()
{
    details_.ShowListItem(c_.list);
}

std::optional<QStringList> PhoneAgendaView::SelectedContact() const
{
    const int i = c_.list.selectedIndex();
    if (i < 0 || i >= c_.list.count())
        return std::nullopt;
    return c_.list.items()[size_t(i)].data;
}

void PhoneAgendaView::ShowAddItem(const QString& caption)
{
    c_.list.clear();
    AddSection(caption);
}

void PhoneAgendaView::RenewSelected(const QStringList& fields)
{
    const int i = c_.list.selectedIndex();
    if (i < 0 || i >= c_.list.count())
        return;
    webforms::PhoneListItem item = c_.list.items()[size_t(i)];
    if (item.data.size() < kContactDataSize)
        return;
    item.data = fields.mid(0, kContactFields) << item.data.value(kDataPhonebook) << item.data.value(kDataKey);
    item.caption = item.data.value(0);
    item.notes = item.data.value(1);
    c_.list.setItem(i, std::move(item));
}

void PhoneAgendaView::RemoveSelected()
{
    const int i = c_.list.selectedIndex();
    c_.list.removeItem(i);
    c_.list.setSelectedIndex(i - 1);
}

void PhoneAgendaView::MoveSelectionUp()
{
    c_.list.setSelectedIndex(c_.list.selectedIndex() - 1);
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
