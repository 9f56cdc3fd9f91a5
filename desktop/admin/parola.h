#pragma once

// The logon dialog: a login and a password, OK or cancel. The results are
// read after it closes.

#include "desktop_form.h"

class QLineEdit;
class QLabel;

namespace vandrel::desktop {

class TParola : public DesktopDialog {
    Q_OBJECT
public:
    TParola(DesktopProgram& program, QWidget* parent);

    bool LoginOK = false;
    QString LoginUser;
    QString LoginPassword;

    QLineEdit* Edit1() const { return edit1_; }
    QLineEdit* Edit2() const { return edit2_; }

    void AdvSmoothButton1Click();
    void AdvSmoothButton2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edit1_;
    QLineEdit* edit2_;
};

}  // namespace vandrel::desktop
