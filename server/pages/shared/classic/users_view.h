#pragma once

// The Users layout of the classic design on a phone's page. Below the
// header bar (the user's name between LeftButton and RightButton) one of
// four views:
// - the list view: the list of one window of users over its cache with the
//   Up and Down pictures, and the five-item menu; LeftButton and
//   RightButton page the list;
// - the fields of a user tapped in the list: LeftButton ("Users") leads
//   back to the list;
// - the fields of an operation (add, edit, delete): LeftButton
//   ("Continue") leads on to its strip;
// - the strip of the operation (what is done to whom, confirm and cancel):
//   RightButton ("Details") leads back to its fields.
// The buttons' tags remember the paging state for the return to the list.

#include "shared/classic/cached_list.h"
#include "shared/logic/family.h"
#include "shared/logic/users_view.h"

namespace vandrel::webforms {
class Button;
class Control;
class Image;
class StaticMenu;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct ClassicUsersControls {
    webforms::Control& headerLabel;  // IWLabelHeader
    webforms::Button& left;          // LeftButton
    webforms::Button& right;         // RightButton
    webforms::Control& listSide;     // IWRegion2: the list, or the strip
    webforms::StaticMenu& list;      // TIWIPhoneList1
    webforms::Image& up;             // TIWAdvImageUp
    webforms::Image& down;           // TIWAdvImageDown
    webforms::Control& strip;        // IWRegionEditDel
    webforms::Control& fields;       // IWRegion3
    webforms::StaticMenu& menu;      // TIWIPhoneMenu1
};

class ClassicUsersView : public UsersView {
public:
    ClassicUsersView(const FamilyPolicy& family, ClassicUsersControls controls);

    const ClassicContactList& users() const { return users_; }

    void Prepare() override;
    void ClearList() override;
    void SetWindowFlags(bool previous, bool next) override;
    void AddUser(const QStringList& data, int rowNumber) override;
    void AddNoUser(const QString& caption) override;
    bool HasUsers() const override;
    void SelectFirstUser() override;
    const QStringList* SelectedUser() const override;
    const QStringList* UserAt(int index) const override;
    void ShowAddItem(const QString& caption) override;
    bool Scroll(bool down) override;
    void ShowSortOrder(bool ascending) override;
    void ShowUserName(const QString& name) override;
    void OpenOperation(int operation) override;
    void CloseOperation() override;
    bool OperationOpen() const override;
    void OpenDetails(int index) override;
    bool DetailsShown() const override;
    void LeaveDetails() override;
    void ShowOperationDetails() override;

protected:
    ClassicUsersControls c_;

private:
    enum class View { List, Details, OperationDetails, Strip };
    void show(View v);
    void setSortItem(bool ascending);

    const FamilyPolicy& family_;
    ClassicContactList users_;
    View view_ = View::List;
};

// The same list on a wide page (tablet): the list and the user's fields
// stand side by side in one view; the strip of an operation lies at the
// bottom of the list's side while the list stays usable; LeftButton and
// RightButton only page; the header names the user shown, or the page's
// title for a user without a name.
class ClassicSplitUsersView : public ClassicUsersView {
public:
    using ClassicUsersView::ClassicUsersView;

    void Prepare() override;
    int UnnamedUserSlot() const override { return 1; }
    void OpenOperation(int operation) override;
    void CloseOperation() override;
    bool OperationOpen() const override;
    void OpenDetails(int index) override;
    bool DetailsShown() const override { return false; }
    void LeaveDetails() override {}
    void ShowOperationDetails() override {}
};

}  // namespace vandrel::pages
