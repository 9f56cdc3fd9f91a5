#pragma once

// What the layouts of the Users page show differently, as the one
// UsersController sees it. Every layout has a list of one window of users
// (or its one line when it is empty), a user's fields, and a strip that
// carries a prepared add, edit or delete with its confirm and cancel
// buttons. The phone layout (PhoneUsersView: a phone list under round menu
// buttons, the strip over the list) and the classic one (ClassicUsersView:
// a static menu over a cache of 500 users with Up and Down, the five-item
// menu, LeftButton and RightButton paging the list or leading between the
// views) show the list or the fields; a wide layout shows both.
//
// A user's data, kept on the server: user_line::kName .. kKey.

#include <QString>
#include <QStringList>

namespace vandrel::pages {

class UsersView {
public:
    virtual ~UsersView() = default;

    // The page's create: regions, menu and pictures as a new page shows
    // them (the list, no operation).
    virtual void Prepare() = 0;

    // ---- The list ----
    // A load: the items removed; the paging controls by the window flags
    // (only for a window with users); one item per user, its tag the row's
    // number; or the line of an empty window.
    virtual void ClearList() = 0;
    virtual void SetWindowFlags(bool previous, bool next) = 0;
    virtual void AddUser(const QStringList& data, int rowNumber) = 0;
    virtual void AddNoUser(const QString& caption) = 0;
    virtual bool HasUsers() const = 0;
    virtual void SelectFirstUser() = 0;
    // The selected user's data; null when none is selected.
    virtual const QStringList* SelectedUser() const = 0;
    // The data of the user whose details a tap on item index shows.
    virtual const QStringList* UserAt(int index) const = 0;
    // Add: the list replaced by its one line of the new user.
    virtual void ShowAddItem(const QString& caption) = 0;
    // Up (down false) or Down through the layout's cache: true when a user
    // is selected afterwards; a layout without a cache does nothing.
    virtual bool Scroll(bool down) = 0;

    // ---- Menu, header and views ----
    // The sort order in force, on the sort item.
    virtual void ShowSortOrder(bool ascending) = 0;
    // The name of the user shown (a layout without a header ignores it);
    // for a user without a name, the text of this slot of the users' group.
    virtual void ShowUserName(const QString& name) = 0;
    virtual int UnnamedUserSlot() const { return 21; }
    // An operation (1 add, 2 edit, 3 delete) prepared: its fields and strip.
    virtual void OpenOperation(int operation) = 0;
    // The operation done or cancelled: the list again.
    virtual void CloseOperation() = 0;
    virtual bool OperationOpen() const = 0;
    // The fields of a user tapped in the list.
    virtual void OpenDetails(int index) = 0;
    virtual bool DetailsShown() const = 0;
    // Back from the fields: to the strip of the operation, or to the list.
    virtual void LeaveDetails() = 0;
    // From the strip of the operation to its fields.
    virtual void ShowOperationDetails() = 0;
};

}  // namespace vandrel::pages
