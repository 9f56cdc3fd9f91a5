#pragma once

// The search dialog of the phonebook windows: a name, a company, a phone
// number and an e-mail address. It works on the program's one search state
// (DesktopState::FiltruContacte): "Caută" with a value sets the search and
// closes with OK; "Renunță", "Caută" with nothing typed and the title bar
// clear it and close as cancelled. The edits show the search in force.

#include "desktop_form.h"

#include <array>

class QLabel;
class QLineEdit;

namespace vandrel::desktop {

class SmoothButton;

class TFiltruContacte : public DesktopDialog {
    Q_OBJECT
public:
    TFiltruContacte(DesktopProgram& program, QWidget* parent);

    QLineEdit* Edit(int k) const { return edits_[size_t(k - 1)]; }
    SmoothButton* AdvSmoothButton1() const { return search_; }
    SmoothButton* AdvSmoothButton2() const { return cancel_; }

    void AdvSmoothButton1Click();
    void AdvSmoothButton2Click();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showValues();

    std::array<QLineEdit*, 4> edits_{};
    SmoothButton* search_;
    SmoothButton* cancel_;
};

}  // namespace vandrel::desktop
