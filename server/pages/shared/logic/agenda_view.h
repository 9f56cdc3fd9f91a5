#pragma once

// What the layouts of the Agenda page show differently, as the one
// AgendaController sees it. Every layout has the same pieces: a contact
// list that a load fills, a menu with the sorts and the filter count, three
// boxes (the quick filter, adding, editing or deleting) that open on the
// list's side, and the contact's fields. Where they are and how one gets
// from one to the other is the layout's: the phone layouts show the list or
// the fields (PhoneAgendaView: round menu buttons over a phone list;
// ClassicAgendaView: a static menu below a list over a cache, with the
// paging buttons on the header bar), the split layout both at once
// (SplitAgendaView: the list column beside the fields, the boxes opening at
// the bottom of the column).
//
// The controls every layout has by the same role are handed to the
// controller in AgendaControls; the layout's own stay with its view.

#include "shared/logic/phonebook_list.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace vandrel::webforms {
class CheckBox;
class Control;
class Edit;
class MessageDialog;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// The page texts of the agenda's group (9) that the page shows or its
// handlers read (slots 21 to 64), with the English text an empty slot takes;
// AgendaText: the current session's text of the slot, or that text.
QString AgendaSlotFallback(int slot);
QString AgendaText(int slot);
// The name of phonebook code (1 to 3, as a row's C21 holds it); empty for
// any other.
QString AgendaPhonebookName(const QString& code);

// Slots the layouts read.
inline constexpr int kAgendaSlotName = 21;
inline constexpr int kAgendaSlotCompany = 22;
inline constexpr int kAgendaSlotFilter = 23;
inline constexpr int kAgendaSlotNoContact = 41;
inline constexpr int kAgendaSlotPrevious = 49;
inline constexpr int kAgendaSlotNext = 50;
inline constexpr int kAgendaSlotPersonal = 51;  // 52 internal, 53 common
inline constexpr int kAgendaSlotContinue = 58;
inline constexpr int kAgendaSlotDetails = 59;
inline constexpr int kAgendaSlotContacts = 60;

struct AgendaControls {
    webforms::Edit& filterName;                   // IWFilterName
    webforms::Edit& filterCompany;                // IWFilterCompany
    webforms::Edit& filterPhone;                  // IWFilterPhone
    webforms::Control& addInfo;                   // IWLabelInfoAdd
    std::array<webforms::CheckBox*, 3> addBooks;  // IWCheckBox1 .. IWCheckBox3
    webforms::Control& editInfo;                  // IWLabelInfo
    webforms::Control* editName;                  // IWLabelInfoEx, where the layout has it
    webforms::Control& saveDelete;                // TIWSaveDelButton
    webforms::MessageDialog* noticeDialog;        // TIWAdvMessageDialog2
    // The boxes' captions.
    webforms::Control* filterInfo;                    // IWLabelInfoCauta, where the layout has it
    std::array<webforms::Control*, 3> filterLabels;   // IWLabelName, IWLabelCompany, IWLabelPhone
    webforms::Control& filterButton;                  // TIWFilterButton
    webforms::Control& addButton;                     // TIWAddButton
    std::array<webforms::Control*, 3> cancelButtons;  // TIWCancelButton1 (edit), 2 (add), 3 (filter)
    // TIWNewButton: clears the fields for the next contact after an add
    // kept in place (FamilyPolicy::editsInPlace).
    webforms::Control* newButton = nullptr;
};

// The boxes of the list side.
enum class AgendaBox { Filter, Add, EditDelete };

// ContactListView: what a load fills (the list, and the paging controls by
// the window flags).
class AgendaView : public ContactListView {
public:
    // ---- The list ----
    // After a load's items: its first contact selected and shown.
    void ShowFirstContact() final
    {
        SelectFirstContact();
        if (HasSelection())
            ShowSelectedContact();
    }
    // CautaTopItem: the first contact item selected, or none.
    virtual void SelectFirstContact() = 0;
    virtual bool HasSelection() const = 0;
    // UpdateDetails: the fields show the contact of the selected item; an
    // item without one changes no field.
    virtual void ShowSelectedContact() = 0;
    // The row (C0 .. C19, C21, CNP) of the selected item's contact for a
    // save or delete: nullopt when the layout counts nothing as selected
    // (the phone list: no item; the classic list: no contact item), empty
    // for an item without a row.
    virtual std::optional<QStringList> SelectedContact() const = 0;
    // The list cleared down to its one line of a new contact.
    virtual void ShowAddItem(const QString& caption) = 0;
    // A save or delete written without a new load (FamilyPolicy::
    // agendaWritesKeepWindow, editsInPlace): the selected item shows the
    // saved fields (C0 .. C19), or is removed and the selection moves to the
    // item above.
    virtual void RenewSelected(const QStringList& fields) = 0;
    virtual void RemoveSelected() = 0;
    // An add kept in place (FamilyPolicy::editsInPlace): the new contact's
    // item (its row as a load gives it) at the end of the list.
    virtual void AppendContact(const QStringList& data) = 0;
    // After a delete and a new load: the selection one item up.
    virtual void MoveSelectionUp() = 0;
    // A title bar's text set by a write, where the layout's title bar names
    // the contact shown (FamilyPolicy::agendaTitleNamesContact).
    virtual void ShowTitle(const QString&) {}

    // ---- The menu ----
    // The page's create: regions, menu and list side as a new page shows them.
    virtual void Prepare() = 0;
    // The sort in force (a_LastIndexSel: 0 name, 1 company).
    virtual void ShowSort(int lastIndexSel) = 0;
    virtual void ShowSortDirections(bool nameAscending, bool companyAscending) = 0;
    // ArataFiltre: n filter texts in force.
    virtual void ShowFilterCount(int n) = 0;

    // ---- Boxes, list and fields ----
    // The box area is open (in place of the list) and shows the box.
    virtual bool BoxOpen(AgendaBox box) const = 0;
    virtual bool BoxAreaOpen() const = 0;
    // Opens a box: the filter box on the list side, the add and edit/delete
    // boxes with the fields shown, their way back leading to the box.
    virtual void OpenBox(AgendaBox box) = 0;
    // Closes a box: the list side as it stands without one.
    virtual void CloseBox(AgendaBox box) = 0;
    // After a quick filter: the filtered list shown with its menu and
    // paging (a layout whose boxes take the list's place closes the box).
    virtual void ShowFilteredList() = 0;
    // The list stays shown beside an open box, so closing the box needs no
    // new load to show it again.
    virtual bool ListBesideBoxes() const { return false; }
    // The edit and delete items pressed while the edit/delete box is open
    // end only their own operation and switch from the other one (true), or
    // both close the box (false).
    virtual bool EditAndDeleteSwitch() const { return false; }
    // The paging buttons close an open box first, and lead nowhere else.
    virtual bool PagingClosesBoxArea() const { return false; }
    // A sort: the list back in the place of an open box.
    virtual void CloseBoxArea() = 0;
    // The fields are shown (and, in a one-region layout, the list is not).
    virtual bool FieldsShown() const = 0;
    // To the fields: of a contact tapped in the list, or of the open box.
    virtual void ShowFields(bool fromBox) = 0;
    // Back from the fields: to the open box, or to the list.
    virtual void LeaveFields(bool toBox) = 0;
};

}  // namespace vandrel::pages
