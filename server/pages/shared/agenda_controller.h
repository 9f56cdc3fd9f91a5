#pragma once

// The Agenda page of the phone layouts of the iPhone-style design (one
// region at a time): the contact list with its menu of small round buttons
// over it, the quick-filter, add and edit/delete panels that take the
// list's place, the contact's fields in the other region, and the notices
// of refused rights. The family's page owns the controls and hands them
// over in AgendaControls; its handlers call the methods here. The lists,
// the editing statements and the details panel are the shared pieces of
// phonebook_list.h, contact_editing.h and contact_details.h.

#include "contact_details.h"
#include "family.h"
#include "phonebook_list.h"

#include "webforms/html.h"

#include <QString>

#include <array>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class Button;
class CheckBox;
class Control;
class Edit;
class MessageDialog;
class PhoneList;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct AgendaControls {
    webforms::Control& regionLeft;                // IWRegionLeft: the list side
    webforms::Control& regionRight;               // IWRegionRight: the fields
    webforms::PhoneList& list;                    // TIWIPhoneList1
    std::array<webforms::Button*, 10> menu;       // TIWIButtonMenu0 .. TIWIButtonMenu9
    webforms::Control& panels;                    // TIWIPhoneScrollRegion2, in the list's place
    webforms::Control& filterPanel;               // IWRegionFilter
    webforms::Edit& filterName;                   // IWFilterName
    webforms::Edit& filterCompany;                // IWFilterCompany
    webforms::Edit& filterPhone;                  // IWFilterPhone
    webforms::Control& addPanel;                  // IWRegionAdauga
    webforms::Control& addInfo;                   // IWLabelInfoAdd
    std::array<webforms::CheckBox*, 3> addBooks;  // IWCheckBox1 .. IWCheckBox3
    webforms::Control& editPanel;                 // IWRegionEditDel
    webforms::Control& editInfo;                  // IWLabelInfo
    webforms::Control& editName;                  // IWLabelInfoEx
    webforms::Control& saveDelete;                // TIWSaveDelButton
    webforms::Control& back;                      // TIWIPhoneButton1
    webforms::MessageDialog* noticeDialog;        // TIWAdvMessageDialog2
};

class AgendaController : private ContactListView {
public:
    // The page texts of group 9 that the page shows or its handlers read,
    // by slot (21 to 61), with the text an empty slot takes.
    static QString SlotFallback(int slot);

    AgendaController(const FamilyPolicy& family, AgendaControls controls, ContactDetails& details);

    // The create steps after the page's texts are loaded: empty slots 21 to
    // 61 take their English texts (the page then sets its captions). Then
    // Create: the phonebook's open right (without it the desktop page shows
    // its notice), regions, menu, first window, field states, filter marker.
    void FillSlots();
    void Create();
    // The page title and a pending notice of a refused right.
    QString Title() const;
    void Render();

    // The menu buttons.
    void ToggleMenu();          // TIWIButtonMenu0
    void SortByName();          // TIWIButtonMenu1
    void SortByCompany();       // TIWIButtonMenu2
    void Close();               // TIWIButtonMenu3
    void OpenAdd();             // TIWIButtonMenu4
    void OpenEdit();            // TIWIButtonMenu5
    void OpenDelete();          // TIWIButtonMenu6
    void Search();              // TIWIButtonMenu7
    void NextWindow();          // TIWIButtonMenu8
    void PreviousWindow();      // TIWIButtonMenu9

    // The panels and the regions.
    void CloseEditPanel();      // TIWCancelButton1
    void CloseAddPanel();       // TIWcancelButton2
    void CloseFilterPanel();    // TIWCancelButton3
    void BackFromFields();      // TIWIPhoneButton1
    void ShowFields();          // TIWButtonDetalii1, TIWButtonDetalii2
    void ItemClick(int index);  // TIWIPhoneList1
    void ApplyQuickFilter();    // TIWFilterButton
    void Add();                 // TIWAddButton
    void SaveOrDelete();        // TIWSaveDelButton
    void NoticeButton();        // the notice dialog's button

    // Shared steps the handlers name.
    void ArataFiltre();
    void ArataButoane(bool bx);
    void ArataIconite(int ix);
    void CautaTopItem();
    void UpdateDetails();
    void PregatireDate(int ix) { details_.PregatireDate(ix); }
    void Reload();

    ContactDetails& details() { return details_; }
    const RememberedContact& remembered() const { return details_.remembered(); }

    // The filter marker's colours: red with a filter in force, else blue-grey.
    static webforms::Color FilterMarkerColor(bool filtered);

private:
    // ContactListView: how a load fills the phone list.
    void ClearList() override;
    void SetWindowFlags(bool next, bool previous) override;
    void AddSection(const QString& caption) override;
    void AddContact(const QStringList& data, int tag) override;
    void ShowFirstContact() override;
    void AddNoContact(const QString& caption) override;

    core::TIWUserSession* session() const;
    QString slot(int k) const;
    void LoadFirst(int tipAgenda, bool byName);
    void SortBy(bool byName);
    // The mode buttons: false (and the notice raised) without the right.
    bool CheckModifyRight();
    void OpenEditOrDelete(bool edit);
    void ShowPanel(webforms::Control& panel);
    static void HidePanel(webforms::Control& panel);
    // The list, or the panels in its place.
    void ShowList();
    void ShowPanels();
    // The menu's other buttons while it is open.
    void ShowMenu(bool open);
    // The fields' back button: "Contacts" back to the list, or "Continue"
    // back to the panel of an operation.
    void SetBack(bool continuing);
    // The fields read-only with their action icons.
    void BrowseFields();
    // A panel closes and the list is loaded again; an operation's panel
    // ends the operation, done or cancelled.
    void ClosePanel(webforms::Control& panel);
    void EndOperation(core::TIWUserSession& s, webforms::Control& panel);
    void ShowRegion(bool fields);
    void BackToList();
    void SetSortPictures();
    void Save();
    void Delete();

    const FamilyPolicy& family_;
    AgendaControls c_;
    ContactDetails& details_;
};

}  // namespace vandrel::pages
