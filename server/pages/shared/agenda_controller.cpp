/*
 * Runs a phonebook page: the list of contacts, the fields of the selected one, and the panels that
 * filter, add, edit and delete. Create() checks that the phonebook may be opened, lays out the
 * controls and loads the first window; the loading functions get the controller itself and fill
 * the list through it. The state between requests lies in the user session: a_TipAgenda is the
 * open phonebook, a_TipOperatie the pending operation (1 add, 2 edit, 3 delete, 0 none). The open
 * functions set that operation, and Add() and SaveOrDelete() act on it. A refused change leaves
 * the phonebook's number in a_TipMesaj, and Render() shows the notice for it.
 */
#include "agenda_controller.h"

#include "contact_editing.h"
#include "notices.h"
#include "page_texts.h"
#include "phone_frame.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/basic_controls.h"
#include "webforms/input_controls.h"
#include "webforms/list_controls.h"
#include "webforms/popup_dialog.h"

namespace vandrel::pages {

using core::TIWUserSession;

namespace {

// Slots of the Agenda group (text group 9) that the page and its handlers use.
constexpr int kDelete = 26;
constexpr int kAddContactInfo = 30;
constexpr int kDeleteContactInfo = 31;
constexpr int kEditContactInfo = 32;
constexpr int kContactAdministrator = 36;
// Save() shows this text for a failed update too.
constexpr int kErrorAdd = 43;
constexpr int kNoDetails = 44;
constexpr int kAddNewContact = 45;
constexpr int kNoChange = 46;
constexpr int kNoSelection = 47;
constexpr int kErrorDelete = 48;
// First of three titles in a row, 51 to 53, in the order of the phonebook numbers 1 to 3; Title()
// counts on that.
constexpr int kPersonalTitle = 51;
constexpr int kSave = 56;
constexpr int kContinue = 58;
constexpr int kContacts = 60;

// Found by position, slot minus 21: slot 26 is entry 5, "Delete". An entry put in or taken out in
// the middle shifts the texts after it.
const char* const kSlotFallbacks[] = {
    "Name",                                    // 21
    "Company",                                 // 22
    "Filter",                                  // 23
    "Add",                                     // 24
    "Edit",                                    // 25
    "Delete",                                  // 26
    "Close",                                   // 27
    "Cancel",                                  // 28
    "Search contact:",                         // 29
    "Add contact:",                            // 30
    "Delete contact:",                         // 31
    "Edit contact:",                           // 32
    "You don't have rights to modify \"Personal Agenda\"",  // 33
    "You don't have rights to modify \"Internal Agenda\"",  // 34
    "You don't have rights to modify \"Common Agenda\"",    // 35
    "Contact the system administrator!",       // 36
    "Dial",                                    // 37
    "Cancel",                                  // 38
    "Do you want to dial number:",             // 39
    "Do you want to send SMS to number:",      // 40
    "No contact",                              // 41
    "Save contact successfully",               // 42
    "Error add contact",                       // 43
    "No details about this contact",           // 44
    "Add new contact",                         // 45
    "No change for this contact",              // 46
    "No contact selected",                     // 47
    "Error delete contact",                    // 48
    "Previous",                                // 49
    "Next",                                    // 50
    "Personal Agenda",                         // 51
    "Internal Agenda",                         // 52
    "Common Agenda",                           // 53
    "Send SMS",                                // 54
    "Restriction",                             // 55
    "Save",                                    // 56
    "Phone",                                   // 57
    "Continue",                                // 58
    "Details",                                 // 59
    "Contacts",                                // 60
    "Dial extension",                          // 61
};
// Both ends are included, so the table above must hold 61 - 21 + 1 = 41 entries. A larger last
// slot without a new entry would read past its end.
constexpr int kFirstSlot = 21;
constexpr int kLastSlot = 61;

// The menu buttons by number.
enum Menu { kMenu = 0, kSortName, kSortCompany, kClose, kAdd, kEdit, kDeleteMenu, kSearch, kNext, kPrevious };

}  // namespace

// Slots outside the table give an empty string instead of a read beyond it.
QString AgendaController::SlotFallback(int slot)
{
    if (slot < kFirstSlot || slot > kLastSlot)
        return {};
    return QString::fromUtf8(kSlotFallbacks[slot - kFirstSlot]);
}

// Red while a filter is in force, so the user sees that the list is not the whole phonebook.
webforms::Color AgendaController::FilterMarkerColor(bool filtered)
{
    return filtered ? webforms::Color::rgb(0xFF0000) : webforms::Color::rgb(0x5877A2);
}

AgendaController::AgendaController(const FamilyPolicy& family, AgendaControls controls, ContactDetails& details)
    : family_(family), c_(controls), details_(details)
{
}

// Looked up anew at each call, not kept. It can be null, and the handlers then do nothing.
TIWUserSession* AgendaController::session() const
{
    return core::UserSession();
}

// The session's text for the slot, with the built-in one as its fallback; without a session the
// built-in one alone.
QString AgendaController::slot(int k) const
{
    const TIWUserSession* s = session();
    return s ? SlotText(*s, k, SlotFallback(k)) : SlotFallback(k);
}

void AgendaController::FillSlots()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    for (int k = kFirstSlot; k <= kLastSlot; ++k)
        FillSlot(*s, k, SlotFallback(k));
}

void AgendaController::Create()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // The Search page's choice of phonebook comes from the browser: the
    // phonebook must be open to the user, as the desktop page checks.
    if (!MayOpen(*s, s->a_TipAgenda)) {
        // The number may be one that no phonebook has. 2 is kept and gives the notice of phonebook
        // 2; 7 becomes 0, which means no notice.
        const int refused = s->a_TipAgenda >= 1 && s->a_TipAgenda <= 3 ? s->a_TipAgenda : 0;
        ShowPage(family_, PageKind::Desktop);
        // After the desktop's create, which starts without a notice.
        s->a_TipMesaj = refused;
        return;
    }
    // Both regions claim the whole client area, which works because ShowRegion() shows one of them
    // at a time.
    c_.regionLeft.setAlign(webforms::Align::Client);
    c_.regionRight.setAlign(webforms::Align::Client);
    // In the order of the Menu enum, which is also the order of c_.menu: entry 4 is the picture of
    // kAdd. A new button has to go into the same place in all three.
    static const char* const kPictures[] = {"icon_menu.png",         "icon_agenda_desc.png",   "icon_company_desc.png",
                                            "icon_close24.png",      "icon_contact_add.png",   "icon_contact_edit.png",
                                            "icon_contact_delete.png", "icon_search24.png",    "icon_next.png",
                                            "icon_back.png"};
    for (int i = 0; i < 10; ++i)
        c_.menu[size_t(i)]->setPicture(family_.pictures + QLatin1String(kPictures[i]));
    ShowRegion(false);
    SetBack(false);
    // The tag of the menu button remembers whether the menu is open (1) or closed (0), and the
    // tags of next and previous whether there is a window that way. They are set before the load
    // because SetWindowFlags() reads the first and writes the other two.
    c_.menu[kMenu]->setTag(1);
    c_.menu[kNext]->setTag(0);
    c_.menu[kPrevious]->setTag(0);
    details_.Forget();
    ArataIconite(1);

    // The internal phonebook opens sorted by company, the other two by name.
    switch (s->a_TipAgenda) {
    case kPersonalAgenda: LoadFirst(kPersonalAgenda, true); break;
    case kInternalAgenda: LoadFirst(kInternalAgenda, false); break;
    case kCommonAgenda: LoadFirst(kCommonAgenda, true); break;
    default: break;
    }
    // Has to agree with the sort just loaded: 0 is by name, 1 by company. Otherwise the first
    // press on a sort button would flip a direction where it should switch the sort, or the other
    // way round.
    s->a_LastIndexSel = s->a_TipAgenda == kInternalAgenda ? 1 : 0;
    PregatireDate(2);
    ArataFiltre();
}

// Phonebook 1 gives slot 51, 2 gives 52 and 3 gives 53; another number or no session gives an
// empty title.
QString AgendaController::Title() const
{
    const TIWUserSession* s = session();
    if (!s || s->a_TipAgenda < 1 || s->a_TipAgenda > 3)
        return {};
    return slot(kPersonalTitle + s->a_TipAgenda - 1);
}

void AgendaController::Render()
{
    if (DetailsActions* a = details_.actions())
        a->Render();
    TIWUserSession* s = session();
    if (!s)
        return;
    RightsNotices notices;
    notices.count = 3;
    // Notice n is for phonebook n, so 1 to 3 take slots 33 to 35.
    notices.text = [this](int n) { return slot(32 + n); };
    notices.contactLine = slot(kContactAdministrator);
    notices.picture = family_.pictures + QStringLiteral("icon_error32.png");
    ShowPendingNotice(*s, c_.noticeDialog, notices);
}

void AgendaController::NoticeButton()
{
    // A page may come without a notice dialog.
    if (c_.noticeDialog)
        c_.noticeDialog->hide();
}

// ---- The list ----

void AgendaController::ClearList()
{
    c_.list.clear();
}

// The tags are kept even while the menu is closed, so ShowMenu() can bring back the right buttons
// later. The buttons themselves change just when the menu is open, or they would appear beside a
// closed one.
void AgendaController::SetWindowFlags(bool next, bool previous)
{
    c_.menu[kNext]->setTag(next ? 1 : 0);
    c_.menu[kPrevious]->setTag(previous ? 1 : 0);
    if (c_.menu[kMenu]->tag() == 1) {
        c_.menu[kNext]->setVisible(next);
        c_.menu[kPrevious]->setVisible(previous);
    }
}

void AgendaController::AddSection(const QString& caption)
{
    c_.list.addItem(SectionItem(caption));
}

// The first two entries of the data are the caption and the notes; value() gives an empty string
// where the data is shorter. The whole row stays on the item, because Save() compares the fields
// with it and both Save() and Delete() take the contact's key from it.
void AgendaController::AddContact(const QStringList& data, int tag)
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

// With no contact in the list the selection is -1 and the fields are left as they are.
void AgendaController::ShowFirstContact()
{
    CautaTopItem();
    if (c_.list.selectedIndex() >= 0)
        UpdateDetails();
}

// The "no contact" line is a section item like a header, so CautaTopItem() passes over it and it
// is not taken for a contact.
void AgendaController::AddNoContact(const QString& caption)
{
    c_.list.addItem(SectionItem(caption));
}

// Selects the first item that is not a header: with a header at 0 and contacts from 1 on, index 1.
// The selection is cleared first, so a list of headers alone ends at -1.
void AgendaController::CautaTopItem()
{
    c_.list.setSelectedIndex(-1);
    for (int i = 0; i < c_.list.count(); ++i) {
        if (!c_.list.items()[size_t(i)].section) {
            c_.list.setSelectedIndex(i);
            return;
        }
    }
}

void AgendaController::UpdateDetails()
{
    details_.ShowListItem(c_.list);
}

void AgendaController::LoadFirst(int tipAgenda, bool byName)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    LoadWindow(*s, {tipAgenda, byName, 1, s->a_MaxLine, 1}, *this, ListTexts::FromSession(*s));
}

// Takes no phonebook, sort or filter of its own; they have to be in the session already. A caller
// that changes the filter must do so before this call.
void AgendaController::Reload()
{
    if (TIWUserSession* s = session())
        ReloadFromTop(*s, *this, ListTexts::FromSession(*s));
}

// ---- Steps the handlers share ----

void AgendaController::ArataFiltre()
{
    const TIWUserSession* s = session();
    if (s)
        c_.menu[kSearch]->setColor(FilterMarkerColor(FilterCount(*s) > 0));
}

// A page may have no actions for its contacts, hence the check.
void AgendaController::ArataIconite(int ix)
{
    if (DetailsActions* a = details_.actions())
        a->ArataIconite(ix);
}

// Hiding leaves the tag of the menu button alone, so showing again brings the menu back open or
// closed as it was. Showing also returns to the list's region and sets the back button to
// "Contacts".
void AgendaController::ArataButoane(bool bx)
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

void AgendaController::ShowMenu(bool open)
{
    // Buttons 1 to 7, from the sort by name to the search. Next and previous, 8 and 9, also depend
    // on their tags and follow below.
    for (int i = kSortName; i <= kSearch; ++i)
        c_.menu[size_t(i)]->setVisible(open);
    // The window buttons only where there is a window that way.
    c_.menu[kNext]->setVisible(open && c_.menu[kNext]->tag() == 1);
    c_.menu[kPrevious]->setVisible(open && c_.menu[kPrevious]->tag() == 1);
}

// Tag 1 with "Continue" means that an add, edit or delete is under way behind the fields; 0 with
// "Contacts" is plain browsing. BackFromFields() reads the tag.
void AgendaController::SetBack(bool continuing)
{
    SetCaption(c_.back, slot(continuing ? kContinue : kContacts));
    c_.back.setTag(continuing ? 1 : 0);
}

// The fields and the list's side exclude each other, so both are set together.
void AgendaController::ShowRegion(bool fields)
{
    c_.regionRight.setVisible(fields);
    c_.regionLeft.setVisible(!fields);
}

void AgendaController::ShowPanel(webforms::Control& panel)
{
    panel.setAlign(webforms::Align::Top);
    panel.setVisible(true);
}

// Takes back both things ShowPanel() sets, so a hidden panel keeps no place at the top.
void AgendaController::HidePanel(webforms::Control& panel)
{
    panel.setVisible(false);
    panel.setAlign(webforms::Align::None);
}

// The list and the panels take turns in the same region; ShowPanels() is the counterpart.
void AgendaController::ShowList()
{
    c_.list.setVisible(true);
    c_.panels.setVisible(false);
}

void AgendaController::ShowPanels()
{
    c_.list.setVisible(false);
    c_.panels.setVisible(true);
}

void AgendaController::BrowseFields()
{
    ArataIconite(1);
    PregatireDate(2);
}

// The way back to the list after a panel. The list is reloaded as part of it, so a contact just
// written or a filter just cleared shows at once.
void AgendaController::ClosePanel(webforms::Control& panel)
{
    BrowseFields();
    HidePanel(panel);
    BackToList();
}

// The operation is ended first: another press on Add or Save then finds 0 and writes nothing.
void AgendaController::EndOperation(TIWUserSession& s, webforms::Control& panel)
{
    s.a_TipOperatie = 0;
    ClosePanel(panel);
}

void AgendaController::BackToList()
{
    Reload();
    ArataFiltre();
    ShowList();
    ArataButoane(true);
}

// A true flag takes the "desc" picture, a false one the "asc" picture. Create() puts up the "desc"
// pair.
void AgendaController::SetSortPictures()
{
    const TIWUserSession* s = session();
    if (!s)
        return;
    c_.menu[kSortName]->setPicture(family_.pictures + (s->a_FultruAsc ? QStringLiteral("icon_agenda_desc.png")
                                                                       : QStringLiteral("icon_agenda_asc.png")));
    c_.menu[kSortCompany]->setPicture(family_.pictures + (s->a_FultruAscComp ? QStringLiteral("icon_company_desc.png")
                                                                             : QStringLiteral("icon_company_asc.png")));
}

// ---- The menu ----

void AgendaController::ToggleMenu()
{
    webforms::Button& menu = *c_.menu[kMenu];
    // The tag still holds the old state here and is changed after the buttons.
    const bool open = menu.tag() != 1;
    ShowMenu(open);
    menu.setTag(open ? 1 : 0);
}

// Example: with the list by name (a_LastIndexSel 0), a press on the name turns a_FultruAsc round.
// A press on the company leaves both directions alone and loads by company; a second one turns
// a_FultruAscComp.
void AgendaController::SortBy(bool byName)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    ArataFiltre();
    BrowseFields();
    ShowList();
    s->a_DirRec = 0;
    // The first press switches the sort; a press on the sort in force flips
    // its direction.
    if (byName && s->a_LastIndexSel == 0)
        s->a_FultruAsc = !s->a_FultruAsc;
    if (!byName && s->a_LastIndexSel == 1)
        s->a_FultruAscComp = !s->a_FultruAscComp;
    SetSortPictures();
    LoadFirst(s->a_TipAgenda, byName);
    // Written last, since the two comparisons above need the sort that was in force before the
    // press.
    s->a_LastIndexSel = byName ? 0 : 1;
}

void AgendaController::SortByName()
{
    SortBy(true);
}

void AgendaController::SortByCompany()
{
    SortBy(false);
}

void AgendaController::Close()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    ArataFiltre();
    BrowseFields();
    ResetPhonebookState(*s, false);
    ShowPage(family_, PageKind::Desktop);
}

// On a refusal the phonebook's number goes into a_TipMesaj, which Render() turns into the notice.
// True also tells the callers that there is a session, so they use it without a check of their
// own.
bool AgendaController::CheckModifyRight()
{
    TIWUserSession* s = session();
    if (!s)
        return false;
    if (MayModify(*s, s->a_TipAgenda))
        return true;
    s->a_TipMesaj = s->a_TipAgenda;
    return false;
}

void AgendaController::OpenAdd()
{
    if (!CheckModifyRight())
        return;
    TIWUserSession& s = *session();
    ArataFiltre();
    BrowseFields();
    ArataButoane(false);
    ShowRegion(true);
    SetBack(true);
    // ApplyQuickFilter() hides the panels as a group and leaves the filter panel itself marked
    // visible, so it would come up again beside the add panel.
    HidePanel(c_.filterPanel);
    HidePanel(c_.editPanel);
    ArataIconite(0);
    PregatireDate(0);
    PregatireDate(1);
    // The contacts give way to a single header while one is being added; EndOperation() loads them
    // again.
    c_.list.clear();
    AddSection(slot(kAddNewContact));
    s.a_TipOperatie = 1;
    ShowPanels();
    ShowPanel(c_.addPanel);
    // Ticks the open phonebook alone: with a_TipAgenda 3 that is the third box. The user may tick
    // others, and Add() passes on all three.
    for (int book = kPersonalAgenda; book <= kCommonAgenda; ++book)
        c_.addBooks[size_t(book - 1)]->setChecked(book == s.a_TipAgenda);
}

// One panel serves both operations; its captions and a_TipOperatie tell them apart. A missing
// selection is not noticed here but in Save() or Delete(), which say so on the panel.
void AgendaController::OpenEditOrDelete(bool edit)
{
    if (!CheckModifyRight())
        return;
    TIWUserSession& s = *session();
    ArataFiltre();
    ArataIconite(edit ? 0 : 1);
    PregatireDate(edit ? 1 : 2);
    ShowRegion(true);
    SetBack(true);
    SetCaption(c_.editInfo, slot(edit ? kEditContactInfo : kDeleteContactInfo));
    SetCaption(c_.editName, details_.edit(0).text());
    SetCaption(c_.saveDelete, slot(edit ? kSave : kDelete));
    HidePanel(c_.filterPanel);
    HidePanel(c_.addPanel);
    ShowPanels();
    // Does not undo SetBack(true) and ShowRegion(true) above: they are reset just when the buttons
    // are shown again.
    ArataButoane(false);
    s.a_TipOperatie = edit ? 2 : 3;
    ShowPanel(c_.editPanel);
}

void AgendaController::OpenEdit()
{
    OpenEditOrDelete(true);
}

void AgendaController::OpenDelete()
{
    OpenEditOrDelete(false);
}

void AgendaController::Search()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    ArataFiltre();
    // The extended filter has a page of its own; the quick one uses the panel on this page.
    if (s->a_FiltruExtins) {
        ShowPage(family_, PageKind::Search);
        return;
    }
    BrowseFields();
    HidePanel(c_.editPanel);
    HidePanel(c_.addPanel);
    ShowPanels();
    ArataButoane(false);
    // The add and edit panels were closed above, so an operation begun there must not stay
    // pending.
    s->a_TipOperatie = 0;
    ShowPanel(c_.filterPanel);
    c_.filterName.setFocus();
}

void AgendaController::NextWindow()
{
    if (TIWUserSession* s = session())
        LoadNextWindow(*s, *this, ListTexts::FromSession(*s));
}

void AgendaController::PreviousWindow()
{
    if (TIWUserSession* s = session())
        LoadPreviousWindow(*s, *this, ListTexts::FromSession(*s));
}

// ---- Panels and regions ----

void AgendaController::CloseEditPanel()
{
    if (TIWUserSession* s = session())
        EndOperation(*s, c_.editPanel);
}

void AgendaController::CloseAddPanel()
{
    if (TIWUserSession* s = session())
        EndOperation(*s, c_.addPanel);
}

void AgendaController::CloseFilterPanel()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // Closing the panel drops the filter, unlike ApplyQuickFilter(), which keeps it. It is cleared
    // before ClosePanel(), whose reload would otherwise still use it.
    ClearFilter(*s, false);
    ClosePanel(c_.filterPanel);
}

// Leaves a pending operation as it is: the user comes back to the panel and can go on. The caption
// of the add panel is reset so that an earlier "No details about this contact" does not stay.
void AgendaController::BackFromFields()
{
    if (DetailsActions* a = details_.actions())
        a->ClosePopups();
    ShowRegion(false);
    if (c_.back.tag() == 1)
        SetCaption(c_.addInfo, slot(kAddContactInfo));
}

void AgendaController::ShowFields()
{
    ShowRegion(true);
}

// The index is just noted in the session. The fields follow the list's own selection, which must
// already be on the clicked item.
void AgendaController::ItemClick(int index)
{
    if (TIWUserSession* s = session())
        s->a_indexID = index;
    UpdateDetails();
    ShowRegion(true);
}

void AgendaController::ApplyQuickFilter()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // The filter has to be in the session before Reload(), which reads it from there.
    SetQuickFilter(*s, c_.filterName.text(), c_.filterCompany.text(), c_.filterPhone.text());
    Reload();
    CautaTopItem();
    // Nothing matched, so no contact is selected for the fields to show.
    if (c_.list.selectedIndex() < 0)
        PregatireDate(0);
    ArataFiltre();
    ShowList();
    ArataButoane(true);
}

// ---- Add, save, delete ----

void AgendaController::Add()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // Counts just while an add is pending; a repeated press after a successful one finds 0 and
    // adds nothing twice.
    if (s->a_TipOperatie == 1) {
        const ContactFields fields = details_.Fields();
        if (AllEmpty(fields)) {
            SetCaption(c_.addInfo, slot(kNoDetails));
        } else {
            // In the order of the phonebooks: entry 0 is phonebook 1, entry 2 is phonebook 3.
            const std::array<bool, 3> chosen{c_.addBooks[0]->isChecked(), c_.addBooks[1]->isChecked(),
                                             c_.addBooks[2]->isChecked()};
            // The namespace is needed, as the class has an AddContact() of its own that fills the
            // list. After a failure the panel stays open with the operation pending, so the user
            // can try again.
            if (pages::AddContact(*s, fields, chosen).failed) {
                SetCaption(c_.addInfo, slot(kErrorAdd));
            } else {
                EndOperation(*s, c_.addPanel);
            }
        }
    }
    ArataFiltre();
}

// One button for both operations; with neither pending it writes nothing.
void AgendaController::SaveOrDelete()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    if (s->a_TipOperatie == 2)
        Save();
    else if (s->a_TipOperatie == 3)
        Delete();
    ArataFiltre();
}

void AgendaController::Save()
{
    // Reached through SaveOrDelete(), which has checked the session.
    TIWUserSession& s = *session();
    const int i = c_.list.selectedIndex();
    if (i < 0) {
        SetCaption(c_.editInfo, slot(kNoSelection));
        return;
    }
    const QStringList data = c_.list.items()[size_t(i)].data;
    const ContactFields fields = details_.Fields();
    // The fields are compared with the row as it was loaded, and the columns that differ go into
    // the update. With none there is nothing to write, and the panel says so.
    const std::vector<int> changed = ChangedColumns(data, fields);
    if (changed.empty()) {
        SetCaption(c_.editInfo, slot(kNoChange));
        return;
    }
    switch (UpdateContact(s, s.a_TipAgenda, data.at(kDataKey), fields, changed)) {
    // Refused is about rights and shows as the notice, Failed as text on the panel. Both leave the
    // edit open with its fields.
    case WriteResult::Refused: s.a_TipMesaj = s.a_TipAgenda; return;
    case WriteResult::Failed: SetCaption(c_.editInfo, slot(kErrorAdd)); return;
    case WriteResult::Written: break;
    }
    EndOperation(s, c_.editPanel);
}

void AgendaController::Delete()
{
    TIWUserSession& s = *session();
    const int i = c_.list.selectedIndex();
    if (i < 0) {
        SetCaption(c_.editInfo, slot(kNoSelection));
        return;
    }
    const QStringList data = c_.list.items()[size_t(i)].data;
    // A row without the full data is dropped here without a message, before its key is read.
    if (data.size() < kContactDataSize)
        return;
    switch (DeleteContact(s, s.a_TipAgenda, data.at(kDataKey))) {
    case WriteResult::Refused: s.a_TipMesaj = s.a_TipAgenda; return;
    case WriteResult::Failed: SetCaption(c_.editInfo, slot(kErrorDelete)); return;
    case WriteResult::Written: break;
    }
    // Reloads the list, so the selection used below is that of the new list, no longer the deleted
    // contact's.
    EndOperation(s, c_.editPanel);
    // The selection moves one item up from the first contact, as a rule onto
    // the header above it; the fields then show the contact after it.
    c_.list.setSelectedIndex(c_.list.selectedIndex() - 1);
    PregatireDate(0);
    // With a header at 0 and the first contact at 1 the selection is now 0 and the fields are
    // filled. A selection that was 0 has become -1, and no details are loaded.
    if (c_.list.selectedIndex() >= 0)
        UpdateDetails();
}

}  // namespace vandrel::pages
