#pragma once

// The contact dialog of a phonebook window: twenty edits over the row that
// the window has put in insert or edit state, each keystroke going into that
// row, each edit as long as its field. "Salvează" asks the window to save
// and closes only when the save succeeds; otherwise the dialog stays open
// with what was typed. "Renunţă" and the title bar close it without saving.

#include "data_set.h"
#include "desktop_form.h"

#include <array>
#include <functional>

class QLabel;
class QLineEdit;

namespace vandrel::desktop {

class SmoothButton;

class TAddEditContacte : public DesktopDialog {
    Q_OBJECT
public:
    // "Renunţă" closes with this result (No), the title bar with Rejected.
    static constexpr int kResultNo = 7;

    // editColours: the edits' text follows the labels' colour (not in the
    // personal phonebook's dialog).
    TAddEditContacte(DesktopProgram& program, const QString& name, const QString& caption, bool editColours,
                     QWidget* parent);

    // Shows the data set's current row under caption and answers the modal
    // result; save writes the row and says whether it did.
    int enter(DataSet& dataSet, const QString& caption, std::function<bool()> save);

    QLineEdit* DBEdit(int k) const { return edits_[size_t(k - 1)]; }
    QLabel* Label(int k) const { return labels_[size_t(k - 1)]; }
    SmoothButton* AdvSmoothButton1() const { return save_; }
    SmoothButton* AdvSmoothButton2() const { return cancel_; }

    void AdvSmoothButton1Click();
    void AdvSmoothButton2Click();
    void Culoriform() override;

private:
    std::array<QLineEdit*, 20> edits_{};
    std::array<QLabel*, 20> labels_{};
    SmoothButton* save_;
    SmoothButton* cancel_;
    bool editColours_;
    DataSet* dataSet_ = nullptr;
    std::function<bool()> saveRow_;
};

}  // namespace vandrel::desktop
