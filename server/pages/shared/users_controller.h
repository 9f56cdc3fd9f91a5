#pragma once

// The Users page of the iPhone-style design (iPhone, iPad, Android phone,
// Android tablet): the list region with its round menu buttons and the
// edit region that carries a prepared operation, the details region with
// the user's fields, and the dialog of a refused operation. The rules of
// the list and of the changes are users_admin.h's; this is the page's flow.
// The family's page owns the controls and hands them over in UsersControls.

#include "family.h"
#include "users_admin.h"

#include <array>

namespace vandrel::webforms {
class Button;
class CheckBox;
class Control;
class Edit;
class MessageDialog;
class PhoneList;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct UsersControls {
    webforms::Control& listRegion;     // IWRegion1
    webforms::Control& detailsRegion;  // IWRegion2
    webforms::PhoneList& list;         // TIWIPhoneList1
    // TIWIButtonMenu0 (shows or hides the others), 1 sort, 2 close, 3 next,
    // 4 add, 5 edit, 6 delete, 7 previous.
    std::array<webforms::Button*, 8> menu;
    webforms::Control& editRegion;     // IWRegionEditDel
    webforms::Control& info;           // IWLabelInfo
    webforms::Control& infoEx;         // IWLabelInfoEx
    webforms::Control& action;         // TIWSaveDelButton
    webforms::Control& cancel;         // TIWCancelButton2
    webforms::Control& back;           // TIWIPhoneButton1
    // IWEdit0 name, 1 login, 2 password, 3..5 extensions, 6 gateway user,
    // 7 gateway password.
    std::array<webforms::Edit*, 8> edits;
    // IWCheckBox1 .. IWCheckBox9: rights fields 4..10, 13, 14.
    std::array<webforms::CheckBox*, 9> boxes;
    webforms::MessageDialog* noticeDialog = nullptr;
};

class UsersController {
public:
    UsersController(const FamilyPolicy& family, UsersControls controls);

    // After the page's texts are loaded: the slots later steps read, the
    // menu, ascending order, the first window, browse mode.
    void Create();
    // The dialog of a refused operation while a_TipOperatie is 4.
    void Render();

    void ToggleMenu();
    void Sort();
    void Close();
    void NextPage();
    void PreviousPage();
    void PrepareAdd();
    void PrepareEdit();
    void PrepareDelete();
    void ItemClick(int index);
    void Back();
    void Details();
    void Cancel();
    // Carries out the prepared operation.
    void Action();
    void NoticeButton();

    // The fields as the details hold them now.
    UserFields fields() const;

private:
    void reloadFromStart();
    void load(int start, int direction);
    void updateDetails(int index);
    void showDetails(bool on);
    void prepare(int operation);
    // Adding and deleting are an administrator's; anyone else gets the
    // no-rights dialog.
    static bool adminOnly(core::TIWUserSession& s);
    // The edit region closes over the list loaded again from its start.
    void closeEdit();
    void report(UserChange change, int failureSlot);

    const FamilyPolicy& family_;
    UsersControls c_;
    bool menuShown_ = true;
};

}  // namespace vandrel::pages
