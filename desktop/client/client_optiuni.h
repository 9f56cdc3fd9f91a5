#pragma once

// The desktop client's options window: where the server is ("Server IP
// address", "Port connection", "NAT"), the colour style and the plain-ASCII
// characters. Only "Salvează" writes; "Inițializare" only fills the defaults
// in, and "Renunță" puts the stored values back.

#include "desktop_form.h"
#include "style_character_fields.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace vandrel::client {

class TOptiuni : public desktop::DesktopDialog {
    Q_OBJECT
public:
    TOptiuni(desktop::DesktopProgram& program, QWidget* parent);

    QLineEdit* Edit1() const { return address_; }
    QLineEdit* Edit2() const { return port_; }
    QComboBox* ComboBox1() const { return styleFields_.style; }
    QPlainTextEdit* Memo1() const { return styleFields_.unicode; }
    QPlainTextEdit* Memo2() const { return styleFields_.ascii; }
    QCheckBox* CheckBox1() const { return nat_; }

    void FormShow();
    void AdvSmoothButton1Click();  // save
    void AdvSmoothButton2Click();  // cancel
    void AdvSmoothButton3Click();  // defaults
    void AdvSmoothButton4Click();  // the style schedule

    void Culoriform() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* address_;
    QLineEdit* port_;
    desktop::StyleCharacterFields styleFields_;
    QCheckBox* nat_;
};

}  // namespace vandrel::client
