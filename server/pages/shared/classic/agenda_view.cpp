#include "agenda_view.h"

#include "shared/frames/classic_frame.h"
#include "shared/logic/page_texts.h"

#include "webforms/basic_controls.h"
#include "webforms/list_controls.h"

namespace vandrel::pages {

namespace {

// The menu's items.
enum Item { kSortName = 0, kSortCompany, kSearch, kAdd, kEdit, kDelete, kClose, kItems };

}  // namespace

ClassicAgendaView::ClassicAgendaView(const FamilyPolicy& family, ClassicAgendaControls controls,
                                     ContactDetails& details, ClassicAgendaHeights heights)
    : family_(family),
      c_(controls),
      details_(details),
      heights_(heights),
      contacts_(controls.list, kListCacheSize, kScrollStep)
{
}

webforms::Control& ClassicAgendaView::box(AgendaBox b) const
{
    switch (b) {
    case AgendaBox::Filter: return c_.filterBox;
    case AgendaBox::Add: return c_.addBox;
    case AgendaBox::EditDelete: return c_.editBox;
    }
    return c_.filterBox;
}

// ---- The list ----

void ClassicAgendaView::ClearList()
{
    contacts_.Clear();
}

void ClassicAgendaView::SetWindowFlags(bool next, bool previous)
{
    ShowPagingButtons(c_.left, c_.right, previous, next);
}

void ClassicAgendaView::AddSection(const QString& caption)
{
    contacts_.AddSection(caption);
}

void ClassicAgendaView::AddContact(const QStringList& data, int tag)
{
    contacts_.AddContact(data, tag, family_.textOnly ? QString() : family_.pictures + QStringLiteral("icon_contact.png"));
}

void ClassicAgendaView::AddNoContact(const QString& caption)
{
    contacts_.AddFixed(caption);
}

void ClassicAgendaView::SelectFirstContact()
{
    contacts_.CautaTopItem();
}

bool ClassicAgendaView::HasSelection() const
{
    return c_.list.selectedIndex() >= 0;
}

void ClassicAgendaView::ShowSelectedContact()
{
    const int n = contacts_.SelectedEntry();
    if (!contacts_.cache().holdsContact(n))
        return;
    const QStringList& data = contacts_.cache().entry(n).Data;
    details_.Fill(data, data.at(kDataKey));
}

std::optional<QStringList> ClassicAgendaView::SelectedContact() const
{
    const int n = contacts_.SelectedEntry();
    if (n < 1)
        return std::nullopt;
    return contacts_.cache().entry(n).Data;
}

void ClassicAgendaView::ShowAddItem(const QString& caption)
{
    contacts_.Clear();
    contacts_.AddFixed(caption);
}

void ClassicAgendaView::RenewSelected(const QStringList& fields)
{
    contacts_.RenewSelected(fields);
}

void ClassicAgendaView::RemoveSelected()
{
    contacts_.RemoveSelected();
}

void ClassicAgendaView::AppendContact(const QStringList& data)
{
    AddContact(data, 0);
}

void ClassicAgendaView::MoveSelectionUp()
{
    c_.list.setSelectedIndex(c_.list.selectedIndex() - 1);
}

void ClassicAgendaView::Scroll(bool down)
{
    if (contacts_.Scroll(down, AgendaText(kAgendaSlotNoContact)) && HasSelection())
        ShowSelectedContact();
}

// ---- The menu ----

void ClassicAgendaView::SetMenuItem(int item, const QString& icon, const QString& text)
{
    webforms::StaticMenuItem i;
    i.captionHtml = MenuItemHtml(family_, icon, text);
    c_.menu.setItem(item, std::move(i));
}

void ClassicAgendaView::Prepare()
{
    c_.menu.clear();
    for (int i = 0; i < kItems; ++i)
        c_.menu.addItem({});
    static const char* const kIcons[] = {"icon_agenda_desc.png",    "icon_company_desc.png", "icon_search24.png",
                                         "icon_contact_add.png",    "icon_contact_edit.png", "icon_contact_delete.png",
                                         "icon_close24.png"};
    for (int i = 0; i < kItems; ++i)
        SetMenuItem(i, QLatin1String(kIcons[i]), AgendaText(kAgendaSlotName + i));
    c_.up.setPicture(family_.pictures + QStringLiteral("icon_up.png"));
    c_.down.setPicture(family_.pictures + QStringLiteral("icon_down.png"));
    contacts_.Clear();
    // The paging buttons show once a load finds a window that way.
    ShowPagingButtons(c_.left, c_.right, false, false);
    for (AgendaBox b : {AgendaBox::Filter, AgendaBox::Add, AgendaBox::EditDelete})
        box(b).setVisible(false);
    c_.list.setVisible(true);
    c_.boxArea.setVisible(false);
    ShowScrollPictures(true);
    ShowView(false);
}

void ClassicAgendaView::ShowSort(int lastIndexSel)
{
    c_.menu.setSelectedIndex(lastIndexSel);
}

void ClassicAgendaView::ShowSortDirections(bool nameAscending, bool companyAscending)
{
    SetMenuItem(kSortName, nameAscending ? QStringLiteral("icon_agenda_desc.png") : QStringLiteral("icon_agenda_asc.png"),
                AgendaText(kAgendaSlotName));
    SetMenuItem(kSortCompany,
                companyAscending ? QStringLiteral("icon_company_desc.png") : QStringLiteral("icon_company_asc.png"),
                AgendaText(kAgendaSlotCompany));
}

void ClassicAgendaView::ShowFilterCount(int n)
{
    const QString word = family_.agendaSearchWord.isEmpty() ? AgendaText(kAgendaSlotFilter) : family_.agendaSearchWord;
    SetMenuItem(kSearch, QStringLiteral("icon_search24.png"),
                n > 0 ? word + QStringLiteral(" (%1)").arg(n) : word);
}

// ---- Boxes, list and fields ----

void ClassicAgendaView::ShowView(bool fields)
{
    c_.regionLeft.setVisible(!fields);
    c_.regionRight.setVisible(fields);
    c_.menu.setVisible(!fields);
    c_.split.setHeight(fields ? heights_.fieldsView : heights_.listView);
}

void ClassicAgendaView::ShowScrollPictures(bool on)
{
    c_.up.setVisible(on);
    c_.down.setVisible(on);
}

void ClassicAgendaView::RestorePagingButtons()
{
    RestorePaging(c_.left, c_.right, AgendaText(kAgendaSlotPrevious), AgendaText(kAgendaSlotNext));
}

bool ClassicAgendaView::BoxOpen(AgendaBox b) const
{
    return c_.boxArea.isVisible() && box(b).isVisible();
}

bool ClassicAgendaView::BoxAreaOpen() const
{
    return c_.boxArea.isVisible();
}

void ClassicAgendaView::OpenBox(AgendaBox b)
{
    for (AgendaBox other : {AgendaBox::Filter, AgendaBox::Add, AgendaBox::EditDelete}) {
        box(other).setVisible(other == b);
        box(other).setAlign(other == b ? webforms::Align::Top : webforms::Align::None);
    }
    c_.list.setVisible(false);
    c_.boxArea.setVisible(true);
    ShowScrollPictures(false);
    if (b == AgendaBox::Filter) {
        c_.left.setVisible(false);
        c_.right.setVisible(false);
        return;
    }
    ShowFields(true);
}

void ClassicAgendaView::CloseBox(AgendaBox)
{
    ShowListSide();
}

void ClassicAgendaView::ShowFilteredList()
{
    ShowListSide();
}

void ClassicAgendaView::ShowListSide()
{
    for (AgendaBox b : {AgendaBox::Filter, AgendaBox::Add, AgendaBox::EditDelete}) {
        box(b).setVisible(false);
        box(b).setAlign(webforms::Align::None);
    }
    c_.list.setVisible(true);
    c_.boxArea.setVisible(false);
    ShowView(false);
    RestorePagingButtons();
    ShowScrollPictures(true);
}

void ClassicAgendaView::CloseBoxArea()
{
    ShowListSide();
}

bool ClassicAgendaView::FieldsShown() const
{
    return c_.regionRight.isVisible();
}

void ClassicAgendaView::ShowFields(bool fromBox)
{
    if (!fromBox)
        RememberPaging(c_.left, c_.right);
    ShowView(true);
    SetCaption(c_.left, AgendaText(fromBox ? kAgendaSlotContinue : kAgendaSlotContacts));
    c_.left.setVisible(true);
    SetCaption(c_.right, AgendaText(kAgendaSlotNext));
    c_.right.setVisible(false);
}

void ClassicAgendaView::LeaveFields(bool toBox)
{
    ShowView(false);
    if (!toBox) {
        RestorePagingButtons();
        return;
    }
    SetCaption(c_.right, AgendaText(kAgendaSlotDetails));
    c_.right.setVisible(true);
    SetCaption(c_.left, AgendaText(kAgendaSlotPrevious));
    c_.left.setVisible(false);
}

}  // namespace vandrel::pages
