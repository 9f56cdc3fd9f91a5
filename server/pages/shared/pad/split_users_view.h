#pragma once

// The Users layout of the tablets: the title bar names the user shown and
// pages the list with its Previous and Next buttons, shown by the window
// flags; below it the list column, the strip of a prepared operation at its
// bottom, beside the user's fields, both always shown; the menu bar of five
// items (sort, add, edit, delete, close) at the bottom shows the sort item
// selected after every load, its picture the order a tap changes to.

#include "shared/phone/users_view.h"

namespace vandrel::webforms {
class PhoneHeader;
class PhoneMenuBar;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct SplitUsersControls {
    webforms::PhoneHeader& header;  // TIWIPhoneHeader1
    webforms::Control& column;      // the list column, kListWidth wide, beside the fields
    webforms::PhoneList& list;      // TIWIPhoneList1, in the left column
    webforms::Control& editRegion;  // IWRegionEditDel: the strip under the list
    webforms::PhoneMenuBar& menu;   // TIWIPhoneMenu1
};

class SplitUsersView : public PhoneListUsersView {
public:
    // The list column's width; a thin bar parts it from the fields.
    static constexpr int kListWidth = 320;
    static constexpr int kFieldsLeft = 324;

    SplitUsersView(const FamilyPolicy& family, SplitUsersControls controls);

    void Prepare() override;
    void ClearList() override;
    void SetWindowFlags(bool previous, bool next) override;
    void ShowSortOrder(bool ascending) override;
    void ShowUserName(const QString& name) override;
    void OpenOperation(int operation) override;
    void CloseOperation() override;
    bool OperationOpen() const override;
    void OpenDetails(int index) override;
    bool DetailsShown() const override { return true; }
    void LeaveDetails() override {}
    void ShowOperationDetails() override {}

private:
    // The list fills its column down to the strip, when it is open.
    void fitList();

    SplitUsersControls c_;
};

}  // namespace vandrel::pages
