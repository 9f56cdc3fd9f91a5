#pragma once

// The server options window: the web server service's ports, certificate
// password, trunk code, extension length, PBX link and client ports, and
// the program's own colour style and plain-ASCII characters. Every field is
// checked before anything is written, and then all of them are written in
// one transaction, or none.

#include "desktop_form.h"
#include "style_character_fields.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace vandrel::desktop {

class TOptiuni : public DesktopDialog {
    Q_OBJECT
public:
    TOptiuni(DesktopProgram& program, QWidget* parent);

    // Edit1 HTTP port, Edit2 HTTPS port, Edit3 SMS server port, Edit4
    // certificate password, Edit5 trunk access code, Edit6 extension length,
    // Edit7 PBX link port, Edit8 clients' port.
    QLineEdit* Edit(int k) const { return edits_[size_t(k - 1)]; }
    QComboBox* ComboBox1() const { return styleFields_.style; }
    QPlainTextEdit* Memo1() const { return styleFields_.unicode; }
    QPlainTextEdit* Memo2() const { return styleFields_.ascii; }
    QCheckBox* CheckBox1() const { return forceSsl_; }
    QCheckBox* CheckBox2() const { return ownCertificate_; }

    void FormShow();
    // Save; false, with nothing written and the field named, when a field is refused.
    bool AdvSmoothButton1Click();
    void AdvSmoothButton2Click();  // cancel
    void AdvSmoothButton3Click();  // defaults
    void AdvSmoothButton4Click();  // the style schedule

    void Culoriform() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The label of field k, whose text names it in a refusal.
    QLabel* labelOf(QWidget* field) const;

    std::array<QLineEdit*, 8> edits_{};
    StyleCharacterFields styleFields_;
    QCheckBox* forceSsl_;
    QCheckBox* ownCertificate_;
    QHash<QWidget*, QLabel*> labels_;
    // "Inițializare" clears the certificate password: an empty box then
    // saves empty instead of keeping the stored one.
    bool clearCertificate_ = false;
};

}  // namespace vandrel::desktop
