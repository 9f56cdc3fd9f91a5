#pragma once

// The phonebook user editor: login, password, name and type of the row the
// users window stands on, and the rights record (C4) and option lines (C5)
// from its boxes. The users window fills it, shows it and posts or cancels
// the row; "Salvează" writes the row's fields and refuses, keeping the
// dialog open, what would store a user nobody can log on as.
//
// No box ever shows a stored secret: the password and the SMS password start
// empty, an untouched one keeps what is stored, a typed one replaces it.

#include "desktop_form.h"

#include "option_lines.h"
#include "rights_record.h"

#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vandrel::desktop {

class DataSet;

// What a program leaves open in the editor. The administration program
// leaves everything; the desktop client closes what its user may not change.
struct UserEditorPolicy {
    bool typeOpen = true;    // the user's type
    bool rightsOpen = true;  // extensions, phonebook and dialling rights, SMS account
    bool optionsOpen = true;  // DSS keys and options
    // The SMS gateway's password belongs to the server's computer, whose key
    // protects it: a program elsewhere neither shows nor writes it.
    bool smsPasswordOpen = true;
    // The forward numbers cleaned of what a telephone cannot dial, or kept as
    // typed (the server cleans them when it reads them).
    bool cleanForwardNumbers = true;
};

class TAddEditUtilizatori : public DesktopDialog {
    Q_OBJECT
public:
    explicit TAddEditUtilizatori(DesktopProgram& program, QWidget* parent);

    // The row being added or edited; its table's Users columns.
    void setRow(DataSet* row, bool adding);
    void setPolicy(const UserEditorPolicy& policy);

    // The lines of C5 while a user is read.
    QStringList ListaSetari2;
    // The stored password hash of the user being edited; empty for a new one.
    QString ParolaVeche;

    void StergeCampuri();
    void CitesteSetari1(const QString& sx);
    void CitesteSetari2();
    // Writes C0, C2, C3, C4, C5 and (per the password rule) C1 into the row;
    // false, with nothing written and the reason shown, when refused.
    bool ScrieSetari();

    static QString VerificaNumar(const QString& st);
    static int StrToNum(const QString& sx, int ix);
    static bool GetBoolean(const QString& sx);
    static QString SetBoolean(bool bx);
    static QString substr(int a, const QString& b);

    void AdvSmoothButton1Click();  // save
    void AdvSmoothButton2Click();  // cancel

    QLineEdit* DBEdit1() const { return login_; }
    QLineEdit* DBEdit2() const { return password_; }
    QLineEdit* DBEdit3() const { return name_; }
    QComboBox* DBComboBox1() const { return type_; }
    // Edit1..Edit8.
    QLineEdit* Edit(int k) const { return edits_[size_t(k - 1)]; }
    // Edit<k>i and Edit<k>e, k 1..18.
    QLineEdit* EditI(int k) const { return keys_[size_t(k - 1)]; }
    QLineEdit* EditE(int k) const { return labels_[size_t(k - 1)]; }
    QCheckBox* CheckBox(int k) const { return boxes_[size_t(k - 1)]; }
    QSpinBox* SpinEdit(int k) const { return spins_[size_t(k - 1)]; }

    // The boxes as records, for the window and the tests.
    UserRights rights() const;
    UserOptionLines optionLines() const;

    void Culoriform() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Names the field by its caption and says why (a message entry); false.
    bool refuse(QWidget* field, const QLabel* caption, int reason);
    QLabel* label(int k) const;

    DataSet* row_ = nullptr;
    bool adding_ = false;
    UserEditorPolicy policy_;
    QString storedRights_;  // C4 as stored, for an untouched SMS password
    QLineEdit* login_;
    QLineEdit* password_;
    QLineEdit* name_;
    QComboBox* type_;
    std::array<QLineEdit*, 8> edits_{};
    std::array<QLineEdit*, 18> keys_{};
    std::array<QLineEdit*, 18> labels_{};
    std::array<QCheckBox*, 20> boxes_{};
    std::array<QSpinBox*, 3> spins_{};
    std::array<QLabel*, 12> fieldLabels_{};
};

}  // namespace vandrel::desktop
