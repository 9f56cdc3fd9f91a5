#pragma once

// The Agenda layout of the iPhone-style phones: one region at a time - the
// list side (a phone list with the round menu buttons over it, the boxes
// taking the list's place in a scroll region) or the contact's fields with
// their back button. The menu folds to its first button; its last two page
// the list, shown by the window flags.

#include "shared/logic/agenda_view.h"
#include "shared/logic/contact_details.h"
#include "shared/logic/family.h"

#include "webforms/html.h"

#include <array>

namespace vandrel::webforms {
class Button;
class Control;
class PhoneList;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct PhoneAgendaControls {
    webforms::Control& regionLeft;           // IWRegionLeft: the list side
    webforms::Control& regionRight;          // IWRegionRight: the fields
    webforms::PhoneList& list;               // TIWIPhoneList1
    std::array<webforms::Button*, 10> menu;  // TIWIButtonMenu0 .. TIWIButtonMenu9
    webforms::Control& panels;               // TIWIPhoneScrollRegion2, in the list's place
    webforms::Control& filterPanel;          // IWRegionFilter
    webforms::Control& addPanel;             // IWRegionAdauga
    webforms::Control& editPanel;            // IWRegionEditDel
    webforms::Control& back;                 // TIWIPhoneButton1
};

// The list of the iPhone-style layouts: a phone list whose contact items
// carry their rows; the selected item's contact fills the details panel.
class PhoneListAgendaView : public AgendaView {
public:
    PhoneListAgendaView(const FamilyPolicy& family, webforms::PhoneList& list, ContactDetails& details);

    // ContactListView.
    void ClearList() override;
    void AddSection(const QString& caption) override;
    void AddContact(const QStringList& data, int tag) override;
    void AddNoContact(const QString& caption) override;

    // AgendaView.
    void SelectFirstContact() override;
    bool HasSelection() const override;
    void ShowSelectedContact() override;
    std::optional<QStringList> SelectedContact() const override;
    void ShowAddItem(const QString& caption) override;
    void RenewSelected(const QStringList& fields) override;
    void RemoveSelected() override;
    void AppendContact(const QStringList& data) override;
    void MoveSelectionUp() override;

protected:
    const FamilyPolicy& family_;
    webforms::PhoneList& list_;
    ContactDetails& details_;
};

class PhoneAgendaView : public PhoneListAgendaView {
public:
    PhoneAgendaView(const FamilyPolicy& family, PhoneAgendaControls controls, ContactDetails& details);

    // TIWIButtonMenu0: the menu's other buttons shown or hidden.
    void ToggleMenu();

    // The filter marker's colours: red with a filter in force, else blue-grey.
    static webforms::Color FilterMarkerColor(bool filtered);

    // ContactListView.
    void SetWindowFlags(bool next, bool previous) override;

    // AgendaView.
    void Prepare() override;
    void ShowSort(int lastIndexSel) override;
    void ShowSortDirections(bool nameAscending, bool companyAscending) override;
    void ShowFilterCount(int n) override;
    bool BoxOpen(AgendaBox box) const override;
    bool BoxAreaOpen() const override;
    void OpenBox(AgendaBox box) override;
    void CloseBox(AgendaBox box) override;
    void ShowFilteredList() override;
    void CloseBoxArea() override;
    bool FieldsShown() const override;
    void ShowFields(bool fromBox) override;
    void LeaveFields(bool toBox) override;

private:
    webforms::Control& panel(AgendaBox box) const;
    // The menu shown by its fold (true), or every button hidden while a box
    // is open (false).
    void ArataButoane(bool bx);
    void ShowMenu(bool open);
    // The fields' back button: "Contacts" back to the list, or "Continue"
    // back to the box of an operation.
    void SetBack(bool continuing);
    void ShowRegion(bool fields);
    static void ShowPanel(webforms::Control& panel);
    static void HidePanel(webforms::Control& panel);
    // The list, or the boxes in its place.
    void ShowList();
    void ShowPanels();
    // The list with its menu, no box open.
    void ShowListSide();

    PhoneAgendaControls c_;
};

}  // namespace vandrel::pages
