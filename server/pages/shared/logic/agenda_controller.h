#pragma once

// The Agenda page of every family: one phonebook's contacts a list window at
// a time, the sorts, the quick filter, adding, saving and deleting contacts
// through the boxes of the list side, the contact's fields, and the notices
// of refused rights. The layout is the family's AgendaView (agenda_view.h);
// what the families do differently beyond it is a switch of FamilyPolicy.
// The family's page owns the controls and hands over the ones every layout
// has in AgendaControls; its handlers call the methods here. The lists, the
// editing statements and the details panel are the shared pieces of
// phonebook_list.h, contact_editing.h and contact_details.h.

#include "shared/logic/agenda_view.h"
#include "shared/logic/contact_details.h"
#include "shared/logic/contact_editing.h"
#include "shared/logic/family.h"

#include <QString>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class Form;
}

namespace vandrel::pages {

class AgendaController {
public:
    AgendaController(const FamilyPolicy& family, AgendaControls controls, AgendaView& view,
                     ContactDetails& details);

    // The create steps after the page's texts are loaded. CreateTexts:
    // empty slots 21 to 62 take their English texts; the fields' labels,
    // the boxes' captions and the notice dialog from the texts (the page
    // then sets the captions of its own controls). Create: the phonebook's
    // open right (without it the desktop page shows its notice), the layout,
    // the first window, field states, filter count.
    void CreateTexts();
    void Create();
    // The page's render: its title (the phonebook's name), a pending notice
    // of a refused right.
    void Render(webforms::Form& page);

    // The menu.
    void SortByName();
    void SortByCompany();
    // The quick-filter box opened or closed (the Search page while the
    // advanced filter is in force).
    void Search();
    // The boxes of adding, editing and deleting, opened or closed; without
    // the right to modify the phonebook the render shows a notice instead.
    void OpenAdd();
    void OpenEdit();
    void OpenDelete();
    // Back to the desktop.
    void Close();
    void NextWindow();
    void PreviousWindow();
    // The classic design's menu of seven items: the sorts by name and by
    // company, search, add, edit, delete, close.
    void MenuClick(int item);

    // The boxes, the list and the fields.
    void CloseEditPanel();      // TIWCancelButton1
    void CloseAddPanel();       // TIWCancelButton2
    void CloseFilterPanel();    // TIWCancelButton3
    void BackFromFields();
    void ShowFields();          // to the fields from the open box
    void ItemClick(int index);  // TIWIPhoneList1
    void ApplyQuickFilter();    // TIWFilterButton
    void Add();                 // TIWAddButton
    void NewContact();          // TIWNewButton: empty fields for the next add
    void SaveOrDelete();        // TIWSaveDelButton
    void NoticeButton();        // the notice dialog's button
    // LeftButton and RightButton of the classic design: the previous and
    // next window on the list, back from the fields, to the fields of the
    // open box.
    void LeftButtonClick();
    void RightButtonClick();

    // Shared steps the handlers name.
    void ArataFiltre();
    void ArataIconite(int ix);
    void UpdateDetails();
    void PregatireDate(int ix) { details_.PregatireDate(ix); }
    void Reload();

    ContactDetails& details() { return details_; }
    const RememberedContact& remembered() const { return details_.remembered(); }

private:
    core::TIWUserSession* session() const;
    WindowSizing sizing() const
    {
        return family_.listWindowAsAsked ? WindowSizing::AsAsked : WindowSizing::Bounded;
    }
    void LoadFirst(int tipAgenda, bool byName);
    void SortBy(bool byName);
    // The mode buttons: false (and the notice raised) without the right.
    bool CheckModifyRight();
    void OpenEditOrDelete(bool edit);
    // The edit/delete box's name line, where the layout has one: the
    // contact its button acts on now, or that none is selected.
    void ShowOperationTarget();
    // The refusal of a write whose field (0 to 19) is longer than its column.
    QString FieldTooLong(int field) const;
    // The fields read-only with their action icons.
    void BrowseFields();
    // A box closes and the list is loaded again; an operation's box ends
    // the operation, done or cancelled.
    void ClosePanel(AgendaBox box);
    void EndOperation(core::TIWUserSession& s, AgendaBox box);
    // Paging where it closes the box area.
    void LeaveBoxAreaForPaging(core::TIWUserSession& s);
    // A save or delete done in the list window as it stands.
    void EndInPlace(core::TIWUserSession& s);
    // The phonebooks ticked in the add box.
    std::array<bool, 3> chosen() const;
    // Why an add writes nowhere: the slot of "tick a phonebook", or of the
    // first ticked phonebook's missing modify right; 0 when it writes.
    static int AddRefusal(const core::TIWUserSession& s, const std::array<bool, 3>& chosen);
    // An add kept in place: the new contact appended to the list.
    void AddedInPlace(const core::TIWUserSession& s, const ContactFields& fields, const AddResult& added);
    // An add that closes the box and loads the list again.
    void AddedWithReload(core::TIWUserSession& s);
    void Save();
    void Delete();

    const FamilyPolicy& family_;
    AgendaControls c_;
    AgendaView& view_;
    ContactDetails& details_;
};

}  // namespace vandrel::pages
