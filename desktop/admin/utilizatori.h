#pragma once

// The phonebook users window: the users of the phonebook database (table
// Users) in a read-only grid, added and edited through the user editor,
// deleted one at a time (with the user's personal phonebook) or all at once.
// A program lays a policy over it: which actions it offers, which rows it
// lists and what the editor leaves open.

#include "add_edit_utilizatori.h"
#include "list_window.h"

#include <QMessageBox>

#include <optional>

namespace vandrel::desktop {

struct UsersPolicy {
    bool canAdd = true;
    bool canEdit = true;
    bool canDelete = true;
    bool canDeleteAll = true;
    // Only this user's row (his key) is listed.
    std::optional<QString> onlyUser;
    // Only the row of this login and password hash is listed: the logon's
    // own row, found again after each showing.
    struct Logon {
        QString login, passwordHash;
    };
    std::optional<Logon> onlyLogon;
    UserEditorPolicy editor;
    std::optional<int> helpContext;
};

class TUtilizatori : public ListWindow {
    Q_OBJECT
public:
    TUtilizatori(DesktopProgram& program, QWidget* parent);

    DataSet& TBUsers() { return dataSet(); }
    const UsersPolicy& policy() const { return policy_; }
    // Applies from the next showing.
    void setPolicy(const UsersPolicy& policy) { policy_ = policy; }

    void FormShow();
    void Action1Execute();  // add
    void Action2Execute();  // edit
    void Action3Execute();  // delete
    void Action4Execute();  // delete all
    void Action5Execute();  // close
    void DBGrid1TitleClick(int column);

    int helpContext() const override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TAddEditUtilizatori* editor() const;
    int enter(int caption, bool adding);
    int ask(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons);
    // Runs the statements, each with its values, in one transaction.
    bool runInTransaction(const std::vector<std::pair<QString, QVariantList>>& statements);

    UsersPolicy policy_;
};

}  // namespace vandrel::desktop
