#include "agenda_controller.h"

#include "shared/logic/contact_editing.h"
#include "shared/logic/notices.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/form.h"
#include "webforms/input_controls.h"
#include "webforms/popup_dialog.h"

#include <numeric>

namespace vandrel::pages {

using core::TIWUserSession;

namespace {

// Slots of the Agenda group (text group 9) that the page and its handlers use.
constexpr int kAddButton = 24;
constexpr int kDelete = 26;
constexpr int kCloseButton = 27;
constexpr int kCancel = 28;
constexpr int kSearchContactInfo = 29;
constexpr int kAddContactInfo = 30;
constexpr int kDeleteContactInfo = 31;
constexpr int kEditContactInfo = 32;
constexpr int kContactAdministrator = 36;
constexpr int kSaved = 42;
constexpr int kErrorAdd = 43;
constexpr int kNoDetails = 44;
constexpr int kAddNewContact = 45;
constexpr int kNoChange = 46;
constexpr int kNoSelection = 47;
constexpr int kErrorDelete = 48;
constexpr int kPersonalTitle = 51;
constexpr int kRestriction = 55;
constexpr int kSave = 56;
constexpr int kPhoneLabel = 57;
constexpr int kNew = 62;
constexpr int kNoPhonebookTicked = 63;
constexpr int kFieldTooLong = 64;
constexpr int kNoModifyRight = 33;  // 33 to 35: the personal, internal, common phonebook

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
    "New",                                     // 62
    "Tick the phonebook to add the contact to",  // 63
    "%1: at most %2 characters",               // 64
};
constexpr int kFirstSlot = 21;
constexpr int kLastSlot = 64;

// The phonebook a contact item's row is in: the one its data names (an item
// an add kept in place may name another than the list's), else the list's.
int ItemPhonebook(const QStringList& data, int tipAgenda)
{
    const int book = data.value(kDataPhonebook).toInt();
    return book >= kPersonalAgenda && book <= kCommonAgenda ? book : tipAgenda;
}

// The fixed words that name phonebook 1 to 3 in the title bar after a
// write, whatever the language.
QString FixedBookWords(int book)
{
    static const char* const kWords[] = {" (Agenda Personală)", " (Agenda Internă)", " (Agenda Comună)"};
    return book >= kPersonalAgenda && book <= kCommonAgenda ? QString::fromUtf8(kWords[book - 1]) : QString();
}

}  // namespace

QString AgendaSlotFallback(int slot)
{
    if (slot < kFirstSlot || slot > kLastSlot)
        return {};
    return QString::fromUtf8(kSlotFallbacks[slot - kFirstSlot]);
}

QString AgendaText(int slot)
{
    const TIWUserSession* s = core::UserSession();
    return s ? SlotText(*s, slot, AgendaSlotFallback(slot)) : AgendaSlotFallback(slot);
}

QString AgendaPhonebookName(const QString& code)
{
    const int book = code.toInt();
    return book >= kPersonalAgenda && book <= kCommonAgenda ? AgendaText(kAgendaSlotPersonal + book - 1) : QString();
}

AgendaController::AgendaController(const FamilyPolicy& family, AgendaControls controls, AgendaView& view,
                                   ContactDetails& details)
    : family_(family), c_(controls), view_(view), details_(details)
{
    // Enter in the quick filter's texts filters.
    for (webforms::Edit* e : {&c_.filterName, &c_.filterCompany, &c_.filterPhone})
        e->setDefaultButton(&c_.filterButton);
}

TIWUserSession* AgendaController::session() const
{
    return core::UserSession();
}

void AgendaController::CreateTexts()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    details_.SetLabels(s->a_px);
    for (int k = kFirstSlot; k <= kLastSlot; ++k)
        FillSlot(*s, k, AgendaSlotFallback(k));
    const auto& t = s->a_px;
    if (c_.filterInfo)
        SetCaption(*c_.filterInfo, t[kSearchContactInfo]);
    const int filterLabels[] = {kAgendaSlotName, kAgendaSlotCompany, kPhoneLabel};
    for (int i = 0; i < 3; ++i)
        SetCaption(*c_.filterLabels[size_t(i)], t[size_t(filterLabels[i])]);
    SetCaption(c_.filterButton, t[kAgendaSlotFilter]);
    SetCaption(c_.addButton, t[kAddButton]);
    SetCaption(c_.saveDelete, t[kSave]);
    for (webforms::Control* cancel : c_.cancelButtons)
        SetCaption(*cancel, t[kCancel]);
    SetCaption(c_.addInfo, t[kAddContactInfo]);
    SetCaption(c_.editInfo, t[kDeleteContactInfo]);
    for (int book = 0; book < 3; ++book)
        SetCaption(*c_.addBooks[size_t(book)], t[size_t(kPersonalTitle + book)]);
    if (c_.newButton)
        SetCaption(*c_.newButton, t[kNew]);
    if (c_.noticeDialog) {
        c_.noticeDialog->setCaption(t[kRestriction]);
        c_.noticeDialog->setButtons({t[kCloseButton]});
    }
}

void AgendaController::Create()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    // The Search page's choice of phonebook comes from the browser: the
    // phonebook must be open to the user, as the desktop page checks.
    if (!MayOpen(*s, s->a_TipAgenda)) {
        const int refused = s->a_TipAgenda >= 1 && s->a_TipAgenda <= 3 ? s->a_TipAgenda : 0;
        ShowPage(family_, PageKind::Desktop);
        // After the desktop's create, which starts without a notice.
        s->a_TipMesaj = refused;
        return;
    }
    view_.Prepare();
    details_.Forget();
    ArataIconite(1);

    switch (s->a_TipAgenda) {
    case kPersonalAgenda: LoadFirst(kPersonalAgenda, true); break;
    case kInternalAgenda: LoadFirst(kInternalAgenda, false); break;
    case kCommonAgenda: LoadFirst(kCommonAgenda, true); break;
    default: break;
    }
    s->a_LastIndexSel = s->a_TipAgenda == kInternalAgenda ? 1 : 0;
    view_.ShowSort(s->a_LastIndexSel);
    PregatireDate(2);
    ArataFiltre();
}

void AgendaController::Render(webforms::Form& page)
{
    if (DetailsActions* a = details_.actions())
        a->Render();
    TIWUserSession* s = session();
    if (!s)
        return;
    if (s->a_TipAgenda >= 1 && s->a_TipAgenda <= 3)
        page.setTitle(AgendaText(kPersonalTitle + s->a_TipAgenda - 1));
    RightsNotices notices;
    notices.count = 3;
    notices.text = [](int n) { return AgendaText(32 + n); };
    notices.contactLine = AgendaText(kContactAdministrator);
    notices.picture = family_.pictures + QStringLiteral("icon_error32.png");
    ShowPendingNotice(*s, c_.noticeDialog, notices);
}

void AgendaController::NoticeButton()
{
    if (c_.noticeDialog)
        c_.noticeDialog->hide();
}

// ---- The list ----

void AgendaController::UpdateDetails()
{
    view_.ShowSelectedContact();
}

void AgendaController::LoadFirst(int tipAgenda, bool byName)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    LoadWindow(*s, {tipAgenda, byName, 1, s->a_MaxLine, 1, sizing()}, view_, ListTexts::FromSession(*s));
}

void AgendaController::Reload()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    ReloadFromTop(*s, view_, ListTexts::FromSession(*s), nullptr, sizing());
    view_.ShowSort(s->a_LastIndexSel);
}

// ---- Steps the handlers share ----

void AgendaController::ArataFiltre()
{
    if (const TIWUserSession* s = session())
        view_.ShowFilterCount(FilterCount(*s));
}

void AgendaController::ArataIconite(int ix)
{
    if (DetailsActions* a = details_.actions())
        a->ArataIconite(ix);
}

void AgendaController::BrowseFields()
{
    ArataIconite(1);
    PregatireDate(2);
}

void AgendaController::ClosePanel(AgendaBox box)
{
    BrowseFields();
    view_.CloseBox(box);
    Reload();
    ArataFiltre();
}

void AgendaController::EndOperation(TIWUserSession& s, AgendaBox box)
{
    s.a_TipOperatie = 0;
    ClosePanel(box);
}

void AgendaController::EndInPlace(TIWUserSession& s)
{
    s.a_TipOperatie = 0;
    BrowseFields();
    view_.ShowSort(s.a_LastIndexSel);
    view_.CloseBox(AgendaBox::EditDelete);
}

// ---- The menu ----

void AgendaController::SortBy(bool byName)
{
    TIWUserSession* s = session();
    if (!s)
        return;
    ArataFiltre();
    BrowseFields();
    view_.CloseBoxArea();
    s->a_DirRec = 0;
    // The first press switches the sort; a press on the sort in force flips
    // its direction.
    if (byName && s->a_LastIndexSel == 0)
        s->a_FultruAsc = !s->a_FultruAsc;
    if (!byName && s->a_LastIndexSel == 1)
        s->a_FultruAscComp = !s->a_FultruAscComp;
    view_.ShowSortDirections(s->a_FultruAsc, s->a_FultruAscComp);
    LoadFirst(s->a_TipAgenda, byName);
    s->a_LastIndexSel = byName ? 0 : 1;
    view_.ShowSort(s->a_LastIndexSel);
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

void AgendaController::MenuClick(int item)
{
    switch (item) {
    case 0: SortByName(); break;
    case 1: SortByCompany(); break;
    case 2: Search(); break;
    case 3: OpenAdd(); break;
    case 4: OpenEdit(); break;
    case 5: OpenDelete(); break;
    case 6: Close(); break;
    default: break;
    }
}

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
    if (view_.BoxOpen(AgendaBox::Add)) {
        EndOperation(s, AgendaBox::Add);
        return;
    }
    view_.OpenBox(AgendaBox::Add);
    if (c_.newButton)
        c_.newButton->setVisible(false);
    ArataIconite(0);
    PregatireDate(0);
    PregatireDate(1);
    view_.ShowAddItem(AgendaText(kAddNewContact));
    // The list beside the box holds the new contacts, no window to page:
    // a window's first contact would fill the fields being typed.
    if (view_.ListBesideBoxes())
        view_.SetWindowFlags(false, false);
    s.a_TipOperatie = 1;
    for (int book = kPersonalAgenda; book <= kCommonAgenda; ++book)
        c_.addBooks[size_t(book - 1)]->setChecked(book == s.a_TipAgenda);
}

void AgendaController::OpenEditOrDelete(bool edit)
{
    if (!CheckModifyRight())
        return;
    TIWUserSession& s = *session();
    ArataFiltre();
    if (c_.editName)
        SetCaption(*c_.editName, QString());
    BrowseFields();
    const int operation = edit ? 2 : 3;
    if (view_.BoxOpen(AgendaBox::EditDelete) && (!view_.EditAndDeleteSwitch() || s.a_TipOperatie == operation)) {
        EndOperation(s, AgendaBox::EditDelete);
        return;
    }
    if (edit) {
        ArataIconite(0);
        PregatireDate(1);
    }
    SetCaption(c_.editInfo, AgendaText(edit ? kEditContactInfo : kDeleteContactInfo));
    SetCaption(c_.saveDelete, AgendaText(edit ? kSave : kDelete));
    view_.OpenBox(AgendaBox::EditDelete);
    s.a_TipOperatie = operation;
    ShowOperationTarget();
}

void AgendaController::ShowOperationTarget()
{
    const TIWUserSession* s = session();
    if (!c_.editName || !s || (s->a_TipOperatie != 2 && s->a_TipOperatie != 3))
        return;
    const std::optional<QStringList> data = view_.SelectedContact();
    SetCaption(*c_.editName,
               data && data->size() >= kContactDataSize ? data->at(0) : AgendaText(kNoSelection));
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
    if (s->a_FiltruExtins) {
        ShowPage(family_, PageKind::Search);
        return;
    }
    // An add emptied the list down to its new contacts; where the list
    // stays shown beside the filter box, the phonebook comes back first.
    if (s->a_TipOperatie == 1 && view_.ListBesideBoxes())
        Reload();
    BrowseFields();
    s->a_TipOperatie = 0;
    if (view_.BoxOpen(AgendaBox::Filter)) {
        // The filter stays as it was; a list the box covered comes back in full.
        view_.CloseBox(AgendaBox::Filter);
        if (view_.ListBesideBoxes())
            view_.ShowSort(s->a_LastIndexSel);
        else
            Reload();
        return;
    }
    view_.OpenBox(AgendaBox::Filter);
    c_.filterName.setFocus();
}

void AgendaController::LeaveBoxAreaForPaging(TIWUserSession& s)
{
    if (!view_.PagingClosesBoxArea())
        return;
    // The operation of a box closed under it is abandoned: its fields go
    // back to browsing rather than stay editable with nothing to save them.
    if (view_.BoxAreaOpen()) {
        s.a_TipOperatie = 0;
        BrowseFields();
    }
    view_.CloseBoxArea();
}

void AgendaController::NextWindow()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    LeaveBoxAreaForPaging(*s);
    LoadNextWindow(*s, view_, ListTexts::FromSession(*s), nullptr, sizing());
}

void AgendaController::PreviousWindow()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    LeaveBoxAreaForPaging(*s);
    LoadPreviousWindow(*s, view_, ListTexts::FromSession(*s), nullptr, sizing());
}

// ---- Boxes, list and fields ----

void AgendaController::CloseEditPanel()
{
    if (TIWUserSession* s = session())
        EndOperation(*s, AgendaBox::EditDelete);
}

void AgendaController::CloseAddPanel()
{
    if (TIWUserSession* s = session())
        EndOperation(*s, AgendaBox::Add);
}

void AgendaController::CloseFilterPanel()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    ClearFilter(*s, false);
    ClosePanel(AgendaBox::Filter);
}

void AgendaController::BackFromFields()
{
    if (DetailsActions* a = details_.actions())
        a->ClosePopups();
    const bool toBox = view_.BoxAreaOpen();
    view_.LeaveFields(toBox);
    if (toBox)
        SetCaption(c_.addInfo, AgendaText(kAddContactInfo));
}

void AgendaController::ShowFields()
{
    view_.ShowFields(true);
}

void AgendaController::ItemClick(int index)
{
    if (TIWUserSession* s = session())
        s->a_indexID = index;
    UpdateDetails();
    ShowOperationTarget();
    view_.ShowFields(false);
}

void AgendaController::LeftButtonClick()
{
    if (view_.FieldsShown())
        BackFromFields();
    else
        PreviousWindow();
}

void AgendaController::RightButtonClick()
{
    if (view_.BoxAreaOpen() && !view_.PagingClosesBoxArea())
        ShowFields();
    else
        NextWindow();
}

void AgendaController::ApplyQuickFilter()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    SetQuickFilter(*s, c_.filterName.text(), c_.filterCompany.text(), c_.filterPhone.text());
    Reload();
    view_.SelectFirstContact();
    if (!view_.HasSelection())
        PregatireDate(0);
    ArataFiltre();
    view_.ShowFilteredList();
}

// ---- Add, save, delete ----

std::array<bool, 3> AgendaController::chosen() const
{
    return {c_.addBooks[0]->isChecked(), c_.addBooks[1]->isChecked(), c_.addBooks[2]->isChecked()};
}

int AgendaController::AddRefusal(const TIWUserSession& s, const std::array<bool, 3>& chosen)
{
    int firstChosen = 0;
    for (int book = kPersonalAgenda; book <= kCommonAgenda; ++book) {
        if (!chosen[size_t(book - 1)])
            continue;
        if (MayModify(s, book))
            return 0;
        if (firstChosen == 0)
            firstChosen = book;
    }
    return firstChosen == 0 ? kNoPhonebookTicked : kNoModifyRight + firstChosen - 1;
}

void AgendaController::Add()
{
    TIWUserSession* s = session();
    if (!s)
        return;
    if (s->a_TipOperatie == 1) {
        const ContactFields fields = details_.Fields();
        std::vector<int> all(details_.edits().size());
        std::iota(all.begin(), all.end(), 0);
        if (AllEmpty(fields)) {
            SetCaption(c_.addInfo, AgendaText(kNoDetails));
        } else if (const int field = details_.FieldOverColumn(all); field >= 0) {
            SetCaption(c_.addInfo, FieldTooLong(field));
        } else if (const int refusal = AddRefusal(*s, chosen())) {
            // Nothing to write into: the box stays open and says why.
            SetCaption(c_.addInfo, AgendaText(refusal));
        } else {
            const AddResult added = pages::AddContact(*s, fields, chosen());
            if (added.failed)
                SetCaption(c_.addInfo, AgendaText(kErrorAdd));
            else if (family_.editsInPlace)
                AddedInPlace(*s, fields, added);
            else
                AddedWithReload(*s);
        }
    }
    ArataFiltre();
}

QString AgendaController::FieldTooLong(int field) const
{
    return FieldTooLongText(AgendaText(kFieldTooLong), details_.FieldName(field), details_.edit(field).maxLength());
}

void AgendaController::AddedInPlace(const TIWUserSession& s, const ContactFields& fields, const AddResult& added)
{
    // The item holds the row written into the phonebook shown, else the
    // first one written, and names that row's phonebook.
    int book = 0;
    if (s.a_TipAgenda >= kPersonalAgenda && s.a_TipAgenda <= kCommonAgenda &&
        !added.keys[size_t(s.a_TipAgenda - 1)].isEmpty())
        book = s.a_TipAgenda;
    for (int b = kPersonalAgenda; book == 0 && b <= kCommonAgenda; ++b)
        if (!added.keys[size_t(b - 1)].isEmpty())
            book = b;
    if (book == 0)
        return;  // nothing written: AddRefusal has said why
    view_.AppendContact(QStringList(fields.begin(), fields.end())
                        << QString::number(book) << added.keys[size_t(book - 1)]);
    details_.ShowTypedValues();
    SetCaption(c_.addInfo, AgendaText(kSaved));
    if (c_.newButton)
        c_.newButton->setVisible(true);
}

void AgendaController::AddedWithReload(TIWUserSession& s)
{
    if (family_.agendaTitleNamesContact) {
        SetCaption(c_.editInfo, AgendaText(kSaved));
        // The reload names the first contact instead unless the list stays
        // empty.
        if (s.a_TipAgenda >= kPersonalAgenda && s.a_TipAgenda <= kCommonAgenda) {
            const QString name = details_.edit(0).text();
            view_.ShowTitle(family_.agendaAddTitleFromSlots
                                ? name + QStringLiteral(" (") + AgendaPhonebookName(QString::number(s.a_TipAgenda)) +
                                      QLatin1Char(')')
                                : name + FixedBookWords(s.a_TipAgenda));
        }
    }
    EndOperation(s, AgendaBox::Add);
}

void AgendaController::NewContact()
{
    PregatireDate(0);
    PregatireDate(1);
    if (c_.newButton)
        c_.newButton->setVisible(false);
}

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
    TIWUserSession& s = *session();
    const std::optional<QStringList> data = view_.SelectedContact();
    if (!data) {
        SetCaption(c_.editInfo, AgendaText(kNoSelection));
        return;
    }
    const ContactFields fields = details_.Fields();
    const std::vector<int> changed = ChangedColumns(*data, fields);
    if (changed.empty()) {
        SetCaption(c_.editInfo, AgendaText(kNoChange));
        return;
    }
    // Only what changes is written: a stored value longer than its column
    // may stay as it is.
    if (const int field = details_.FieldOverColumn(changed); field >= 0) {
        SetCaption(c_.editInfo, FieldTooLong(field));
        return;
    }
    const int book = ItemPhonebook(*data, s.a_TipAgenda);
    switch (UpdateContact(s, book, data->at(kDataKey), fields, changed)) {
    case WriteResult::Refused: s.a_TipMesaj = book; return;
    case WriteResult::Failed:
        SetCaption(c_.editInfo,
                   family_.agendaSaveFailedText.isEmpty() ? AgendaText(kErrorAdd) : family_.agendaSaveFailedText);
        return;
    case WriteResult::Written: break;
    }
    if (!family_.agendaWritesKeepWindow && !family_.editsInPlace) {
        if (family_.agendaTitleNamesContact) {
            const QString name = details_.edit(0).text();
            SetCaption(c_.editInfo, AgendaText(kSaved));
            if (c_.editName)
                SetCaption(*c_.editName, name);
            const QString code = data->value(kDataPhonebook);
            if (family_.agendaSaveTitleFixedWords) {
                if (const QString words = FixedBookWords(code.toInt()); !words.isEmpty())
                    view_.ShowTitle(name + words);
            } else if (const QString bookName = AgendaPhonebookName(code); !bookName.isEmpty()) {
                view_.ShowTitle(name + QStringLiteral(" (") + bookName + QLatin1Char(')'));
            }
        }
        EndOperation(s, AgendaBox::EditDelete);
        return;
    }
    view_.RenewSelected(QStringList(fields.begin(), fields.end()));
    // The contact the actions record is the one saved, under its new name.
    UpdateDetails();
    ShowOperationTarget();
    if (family_.editsInPlace)
        SetCaption(c_.editInfo, AgendaText(kSaved));
    else
        EndInPlace(s);
}

void AgendaController::Delete()
{
    TIWUserSession& s = *session();
    const std::optional<QStringList> data = view_.SelectedContact();
    if (!data) {
        SetCaption(c_.editInfo, AgendaText(kNoSelection));
        return;
    }
    if (data->size() < kContactDataSize)
        return;
    const int book = ItemPhonebook(*data, s.a_TipAgenda);
    switch (DeleteContact(s, book, data->at(kDataKey))) {
    case WriteResult::Refused: s.a_TipMesaj = book; return;
    case WriteResult::Failed: SetCaption(c_.editInfo, AgendaText(kErrorDelete)); return;
    case WriteResult::Written: break;
    }
    if (family_.agendaWritesKeepWindow || family_.editsInPlace) {
        view_.RemoveSelected();
    } else {
        if (family_.agendaTitleNamesContact)
            view_.ShowTitle(QLatin1Char('(') + AgendaPhonebookName(data->value(kDataPhonebook)) + QLatin1Char(')'));
        EndOperation(s, AgendaBox::EditDelete);
        // The selection moves one item up from the first contact, as a rule
        // onto the header above it; the fields then show the contact after it.
        view_.MoveSelectionUp();
    }
    PregatireDate(0);
    if (view_.HasSelection())
        UpdateDetails();
    // The box stays open for the next delete: it names whom that takes.
    ShowOperationTarget();
    if (family_.agendaWritesKeepWindow && !family_.editsInPlace)
        EndInPlace(s);
}

}  // namespace vandrel::pages
