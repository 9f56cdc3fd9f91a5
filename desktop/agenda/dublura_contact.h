#pragma once

// The duplicate dialog of the imports: an incoming contact (editable) beside
// the stored contact of the same name (read-only), C0 to C19 row by row, and
// four answers. Closing it any other way is "Închide": the import ends.

#include "desktop_form.h"
#include "duplicate_answer.h"

#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;

namespace vandrel::desktop {

class SmoothButton;

class TDubluraContact : public DesktopDialog {
    Q_OBJECT
public:
    TDubluraContact(DesktopProgram& program, QWidget* parent);

    // The answer to the last question; cleared whenever the dialog shows.
    DuplicateAnswer answer;

    // Shows incoming and stored (C0 to C19 each, missing values empty),
    // waits for an answer and gives back the incoming values as the user
    // left them, however the dialog was closed.
    QStringList ask(const QStringList& incoming, const QStringList& stored);

    QLineEdit* Edit(int k) const { return edits_[size_t(k - 1)]; }
    SmoothButton* AdvSmoothButton(int k) const { return buttons_[size_t(k - 1)]; }

    void AdvSmoothButton1Click();  // "Salvează"
    void AdvSmoothButton2Click();  // "Salvează tot"
    void AdvSmoothButton3Click();  // "Renunţă"
    void AdvSmoothButton4Click();  // "Închide"
    void done(int result) override;
    void Culoriform() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QLineEdit*, 40> edits_{};
    std::array<SmoothButton*, 4> buttons_{};
};

}  // namespace vandrel::desktop
