#pragma once

// The Agenda layout of the classic design on a phone's page: below the
// header bar with the paging buttons, either the list view (the list over
// its cache with the Up and Down pictures, or the box area in its place,
// and the seven-item menu at the bottom) or the fields view (the contact's
// fields, no menu). LeftButton and RightButton page the list while it is
// shown; in the fields view LeftButton leads back ("Contacts" to the list,
// "Continue" to the open box) and from the box RightButton ("Details")
// leads to the fields. The buttons' tags remember the paging state.

#include "shared/classic/cached_list.h"
#include "shared/logic/agenda_view.h"
#include "shared/logic/contact_details.h"
#include "shared/logic/family.h"

namespace vandrel::webforms {
class Button;
class Control;
class Image;
class StaticMenu;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct ClassicAgendaControls {
    webforms::Control& split;        // IWRegionSplit: the content region
    webforms::Control& regionLeft;   // IWRegionLeft: the list side
    webforms::Control& regionRight;  // IWRegionRight: the fields
    webforms::StaticMenu& list;      // TIWIPhoneList1
    webforms::Image& up;             // TIWAdvImageUp
    webforms::Image& down;           // TIWAdvImageDown
    webforms::Control& boxArea;      // IWRegionAddEdit, in the list's place
    webforms::Control& filterBox;    // IWRegionFilter
    webforms::Control& addBox;       // IWRegionAdauga
    webforms::Control& editBox;      // IWRegionEditDel
    webforms::StaticMenu& menu;      // TIWIPhoneMenu1
    webforms::Button& left;          // LeftButton
    webforms::Button& right;         // RightButton
};

// The heights of the content region in the two views.
struct ClassicAgendaHeights {
    int listView = 1300;
    int fieldsView = 1252;
};

class ClassicAgendaView : public AgendaView {
public:
    ClassicAgendaView(const FamilyPolicy& family, ClassicAgendaControls controls, ContactDetails& details,
                      ClassicAgendaHeights heights = {});

    // TIWAdvImageUp, TIWAdvImageDown: the list scrolled through its cache
    // and the first contact shown; an empty cache changes nothing.
    void Scroll(bool down);

    const ClassicContactList& contacts() const { return contacts_; }

    // ContactListView.
    void ClearList() override;
    void SetWindowFlags(bool next, bool previous) override;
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

protected:
    webforms::Control& box(AgendaBox b) const;
    // The list view (the list side and the menu) or the fields view.
    void ShowView(bool fields);
    void ShowScrollPictures(bool on);
    void RestorePagingButtons();
    // The list view with no box open.
    void ShowListSide();
    void SetMenuItem(int item, const QString& icon, const QString& text);

    const FamilyPolicy& family_;
    ClassicAgendaControls c_;
    ContactDetails& details_;
    ClassicAgendaHeights heights_;
    ClassicContactList contacts_;
};

}  // namespace vandrel::pages
