#pragma once

// The Users page of every family: one window of the users at a time, a
// user's fields, the prepared add, edit or delete with its confirmation, the
// sort, and the dialog of a refused operation. The rules of the list and of
// the changes are users_admin.h's; this is the page's flow. The layout is
// the family's UsersView (users_view.h); the controls every layout has by
// role come in UsersControls; the family's handlers call the methods here.

#include "shared/logic/family.h"
#include "shared/logic/users_admin.h"
#include "shared/logic/users_view.h"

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

struct UsersControls {
    webforms::Control& info;           // IWLabelInfo: what the strip does
    webforms::Control& infoEx;         // IWLabelInfoEx: whose row
    webforms::Control& action;         // TIWSaveDelButton
    webforms::Control& cancel;         // the strip's cancel button
    // IWEdit0 name, 1 login, 2 password, 3..5 extensions, 6 gateway user,
    // 7 gateway password, and their captions.
    std::array<webforms::Edit*, 8> edits;
    std::array<webforms::Control*, 8> captions;
    // IWCheckBox1 .. IWCheckBox9: rights fields 4..10, 13, 14.
    std::array<webforms::CheckBox*, 9> boxes;
    webforms::MessageDialog* noticeDialog = nullptr;
    // The region that holds the fields, where Enter saves (Enter()).
    webforms::Control* fields = nullptr;
};

// The page texts of the users' group (6) the pages show or their handlers
// read, with the English text an empty slot takes; UsersText: the current
// session's text of the slot, or that text.
QString UsersSlotFallback(int slot);
QString UsersText(int slot);

class UsersController {
public:
    UsersController(const FamilyPolicy& family, UsersControls controls, UsersView& view);

    // After the page's texts are loaded: the captions of the fields (slots
    // 4 to 20), the slots later steps read, the layout, ascending order, the
    // first window, browse mode.
    void Create();
    // The dialog of a refused operation while a_TipOperatie is 4.
    void Render();
    // A refused operation waits for its notice (a page without the dialog
    // shows it itself).
    bool NoticePending() const;

    void Sort();
    void Close();
    void NextPage();
    void PreviousPage();
    void PrepareAdd();
    void PrepareEdit();
    void PrepareDelete();
    void ItemClick(int index);
    // Back from the fields (to the strip of an operation, or to the list).
    void Back();
    // From the strip of an operation to its fields.
    void Details();
    void Cancel();
    // Carries out the prepared operation.
    void Action();
    // Enter in the fields: a prepared add or edit carried out, from its
    // strip; nothing otherwise.
    void Enter();
    void NoticeButton();
    // Up or Down through the list's cache.
    void Scroll(bool down);
    // The classic design: its menu of five items (sort, add, edit, delete,
    // close), and LeftButton and RightButton, which page the list or lead
    // between the views.
    void MenuClick(int item);
    void LeftButtonClick();
    void RightButtonClick();

    // The fields as the details hold them now; a password box the browser
    // sent back empty after a failed save stands for what was typed before.
    UserFields fields() const;

private:
    void reloadFromStart();
    void load(int start, int direction);
    void showUser(const QStringList& data);
    void prepare(int operation);
    // Adding and deleting are an administrator's; anyone else gets the
    // no-rights dialog.
    static bool adminOnly(core::TIWUserSession& s);
    // The strip closes over the list loaded again from its start.
    void closeEdit();
    void report(UserChange change, int failureSlot);
    // The strip's line of whose row: the name, and for a delete what goes
    // with the user or why he may not go.
    void showTarget();
    // The typed passwords held (after a failed save) or dropped.
    void holdPasswords(const UserFields& typed);
    void dropPasswords();

    const FamilyPolicy& family_;
    UsersControls c_;
    UsersView& view_;
    // The user an edit or delete was prepared for: where the list stays
    // usable beside the strip, a later tap shows another user but the
    // strip still acts on this one.
    std::optional<QStringList> target_;
    // A delete's second line: his personal contacts, or the refusal.
    QString deleteNote_;
    // What was typed into the password boxes before a failed save: a box
    // is never sent back to the browser, so the next save would find it
    // empty. Held until a save succeeds or the operation ends.
    QString heldPassword_;
    QString heldGatewayPassword_;
};

}  // namespace vandrel::pages
