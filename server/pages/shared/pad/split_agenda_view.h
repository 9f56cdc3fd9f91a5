#pragma once

// The Agenda layout of the tablets (iPad, Android tablet): the title bar
// names the contact shown and pages the list with its Previous and Next
// buttons, shown by the window flags; below it the list column beside the
// contact's fields, both always shown; the boxes open at the bottom of the
// list column, the list above them; the menu bar at the bottom selects the
// sort in force, its name and company items carry the sort directions'
// pictures and the name item the count of filter texts in force.
// With a side panel (Android tablet) the boxes open in it, in the list's
// place: a box item pressed while it is open closes it whichever box it
// holds, and paging and the quick filter close it.

#include "shared/phone/agenda_view.h"

namespace vandrel::webforms {
class PhoneHeader;
class PhoneMenuBar;
class PhoneSplitRegion;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct SplitAgendaControls {
    webforms::PhoneHeader& header;      // TIWIPhoneHeader1
    webforms::PhoneSplitRegion& split;  // TIWIPhoneRegionSplit: IWRegionLeft beside IWRegionRight
    webforms::PhoneList& list;          // TIWIPhoneList1, in the left column
    webforms::Control& filterPanel;     // IWRegionFilter
    webforms::Control& addPanel;        // IWRegionAdauga
    webforms::Control& editPanel;       // IWRegionEditDel
    webforms::PhoneMenuBar& menu;       // TIWIPhoneMenu1
    // TIWIPhoneScrollRegion2, holding the boxes in the list's place; null:
    // the boxes open below the list.
    webforms::Control* sidePanel = nullptr;
};

class SplitAgendaView : public PhoneListAgendaView {
public:
    // The columns: the list 300 pixels wide, the fields from 320.
    static constexpr int kListWidth = 300;
    static constexpr int kFieldsLeft = 320;

    SplitAgendaView(const FamilyPolicy& family, SplitAgendaControls controls, ContactDetails& details);

    // A contact on the title bar: its name and its phonebook's name in
    // brackets (none for a row without a phonebook code).
    static QString ContactCaption(const QStringList& data);

    // ContactListView.
    void SetWindowFlags(bool next, bool previous) override;

    // AgendaView.
    void ShowSelectedContact() override;
    void RemoveSelected() override;
    void AppendContact(const QStringList& data) override;
    void ShowTitle(const QString& text) override;
    void Prepare() override;
    void ShowSort(int lastIndexSel) override;
    void ShowSortDirections(bool nameAscending, bool companyAscending) override;
    void ShowFilterCount(int n) override;
    bool BoxOpen(AgendaBox box) const override;
    bool BoxAreaOpen() const override;
    void OpenBox(AgendaBox box) override;
    void CloseBox(AgendaBox box) override;
    void ShowFilteredList() override;
    bool ListBesideBoxes() const override { return !c_.sidePanel; }
    bool EditAndDeleteSwitch() const override { return !c_.sidePanel; }
    bool PagingClosesBoxArea() const override { return c_.sidePanel != nullptr; }
    void CloseBoxArea() override;
    bool FieldsShown() const override { return true; }
    void ShowFields(bool) override {}
    void LeaveFields(bool) override {}

private:
    webforms::Control& panel(AgendaBox box) const;
    // The list fills its column down to the open box.
    void FitList();

    SplitAgendaControls c_;
};

}  // namespace vandrel::pages
