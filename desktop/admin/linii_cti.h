#pragma once

// The telephone lines of the web server service (table LinesCTI of the
// settings file): the list window, and the dialog that adds one line or a
// run of terminals with consecutive extensions, or edits one.

#include "list_window.h"

#include <QMessageBox>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace vandrel::desktop {

class TAdaugaLiniiCTI : public DesktopDialog {
    Q_OBJECT
public:
    TAdaugaLiniiCTI(DesktopProgram& program, QWidget* parent);

    // What "Salvează" hands to the list window.
    int TerminalCount = 1;
    int LineNameIndex = -1;
    QString FirstExtension;

    // The row being added or edited, and whether the terminal count shows.
    void setRow(DataSet* row, bool adding);

    QComboBox* DBComboBox1() const { return names_; }  // line name (C0)
    QLineEdit* DBEdit1() const { return extension_; }   // extension (C1)
    QComboBox* ComboBox1() const { return types_; }     // terminal type (C2, C3)
    QSpinBox* SpinEdit1() const { return count_; }      // terminals to add

    void FormShow();
    // Save: a line needs a name and an extension; without either the dialog
    // says which and stays open.
    void AdvSmoothButton1Click();
    void AdvSmoothButton2Click();  // cancel

    void Culoriform() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Names the field by its label ("Label1") as required.
    bool refuse(QWidget* field, const QString& label);

    DataSet* row_ = nullptr;
    QComboBox* names_;
    QLineEdit* extension_;
    QComboBox* types_;
    QSpinBox* count_;
    QLabel* countLabel_;
};

class TLiniiCTI : public ListWindow {
    Q_OBJECT
public:
    TLiniiCTI(DesktopProgram& program, QWidget* parent);

    DataSet& clientdataset1() { return dataSet(); }

    void StartAplicatie();
    void FormShow();
    void Action1Execute();  // add
    void Action2Execute();  // edit
    void Action3Execute();  // delete
    void Action4Execute();  // delete all
    void Action5Execute();  // close
    void DBGrid1TitleClick(int column);

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TAdaugaLiniiCTI* dialog() const;
    int ask(const QString& text);

};

}  // namespace vandrel::desktop
