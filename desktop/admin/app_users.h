#pragma once

// The program's administrators (table Users of the settings file): a grid
// of the rows, the record editor beside it, a navigator to add and delete,
// "Salvează" and "Renunţă". The password is stored as its hash, set before
// the row is posted; a row needs a login that no other row has (without
// regard to case) and a password, and the last administrator stays one. A
// refusal names the field and the reason; a new row's type is "User"; the
// navigator's delete asks first, naming the login.

#include "data_set.h"
#include "desktop_form.h"

class QToolButton;

namespace vandrel::desktop {

class DataGrid;
class TFieldEditor;

class TAppUsers : public DesktopDialog {
    Q_OBJECT
public:
    TAppUsers(DesktopProgram& program, QWidget* parent);
    ~TAppUsers() override;

    DataSet& ClientDataset1() { return users_; }
    DataGrid* DBGrid1() const { return grid_; }
    TFieldEditor* FieldEditor1() const { return editor_; }
    // The navigator's buttons: "Insert", "Delete", "Post", "Cancel".
    QToolButton* navigator(const QString& button) const;

    void FormShow();
    void DBAdvGlowNavigator1BtnInsert();
    void DBAdvGlowNavigator1BtnDelete();
    // Posts a pending change; false, with the reason shown and the row
    // still pending, when refused or failed.
    bool post();
    void AdvSmoothButton1Click();  // save
    void AdvSmoothButton2Click();  // cancel
    void DBGrid1TitleClick(int column);

    void Culoriform() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Names the field and why (a message entry); false.
    bool refuse(const QString& field, int reason);
    int administrators();
    void alignTitles();

    DataSet users_;
    DataGrid* grid_;
    TFieldEditor* editor_;
    QWidget* navigatorBar_;
};

}  // namespace vandrel::desktop
