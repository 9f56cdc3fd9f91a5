#pragma once

// The users' phone list, which the iPhone-style layouts share
// (PhoneListUsersView), and the Users layout of the iPhone-style phones
// (PhoneUsersView): the list region (a phone list under the round menu
// buttons, the strip of a prepared operation at its bottom) or the user's
// fields with their way back, one at a time.

#include "shared/logic/family.h"
#include "shared/logic/users_view.h"

#include <array>

namespace vandrel::webforms {
class Button;
class Control;
class PhoneList;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// A user's item: name over login, the user picture, the row's number as tag.
class PhoneListUsersView : public UsersView {
public:
    PhoneListUsersView(const FamilyPolicy& family, webforms::PhoneList& list);

    void ClearList() override;
    void AddUser(const QStringList& data, int rowNumber) override;
    void AddNoUser(const QString& caption) override;
    bool HasUsers() const override;
    void SelectFirstUser() override;
    const QStringList* SelectedUser() const override;
    const QStringList* UserAt(int index) const override;
    void ShowAddItem(const QString& caption) override;
    bool Scroll(bool) override { return false; }

protected:
    // The sort item's picture: the order a tap changes to.
    QString SortPicture(bool ascending) const;

    const FamilyPolicy& family_;
    webforms::PhoneList& list_;
};

struct PhoneUsersControls {
    webforms::Control& listRegion;     // IWRegion1
    webforms::Control& detailsRegion;  // IWRegion2
    webforms::PhoneList& list;         // TIWIPhoneList1
    // TIWIButtonMenu0 (shows or hides the others), 1 sort, 2 close, 3 next,
    // 4 add, 5 edit, 6 delete, 7 previous.
    std::array<webforms::Button*, 8> menu;
    webforms::Control& editRegion;     // IWRegionEditDel: the strip
    webforms::Control& back;           // TIWIPhoneButton1: from the fields
};

class PhoneUsersView : public PhoneListUsersView {
public:
    PhoneUsersView(const FamilyPolicy& family, PhoneUsersControls controls);

    // TIWIButtonMenu0: the other menu buttons hidden or shown.
    void ToggleMenu();

    void Prepare() override;
    void SetWindowFlags(bool previous, bool next) override;
    void ShowSortOrder(bool ascending) override;
    void ShowUserName(const QString&) override {}
    void OpenOperation(int operation) override;
    void CloseOperation() override;
    bool OperationOpen() const override;
    void OpenDetails(int index) override;
    bool DetailsShown() const override;
    void LeaveDetails() override;
    void ShowOperationDetails() override;

private:
    void showDetails(bool on);

    PhoneUsersControls c_;
    bool menuShown_ = true;
};

}  // namespace vandrel::pages
