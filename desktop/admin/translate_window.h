#pragma once

// The interface text editor: lists the text IDs with their texts in every
// language, exchanges them with a spreadsheet through the clipboard, and
// chooses the interface language and the two right-to-left settings.

#include "data_set.h"
#include "desktop_form.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPlainTextEdit;

namespace vandrel::desktop {

class DataGrid;

class TTranslate : public DesktopDialog {
    Q_OBJECT
public:
    static constexpr int kLanguageLabels = 25;

    TTranslate(DesktopProgram& program, QWidget* parent);

    DataSet& Tabel1() { return table_; }
    DataGrid* DBGrid1() const { return grid_; }
    QPlainTextEdit* DBMemo1() const { return memo_; }
    QComboBox* ComboBox1() const { return languages_; }
    QCheckBox* CheckBox1() const { return rightAlignment_; }
    QCheckBox* CheckBox2() const { return forceRightToLeft_; }
    QLabel* LB(int k) const { return labels_[size_t(k - 1)]; }

    void ComboBox1Change();
    void Action1Execute();  // import: replaces every text, after a question
    void Action2Execute();  // export
    void Action3Execute();  // add languages
    void AdvSmoothButton1Click();  // save
    void AdvSmoothButton2Click();  // close

    void Culoriform() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showCurrentRow();
    void setLanguages(const QStringList& names);
    void labelLines(bool numbered);

    DataSet table_;
    DataGrid* grid_;
    QPlainTextEdit* memo_;
    QComboBox* languages_;
    QCheckBox* rightAlignment_;
    QCheckBox* forceRightToLeft_;
    std::array<QLabel*, kLanguageLabels> labels_{};
    QMenu* popup_;
};

}  // namespace vandrel::desktop
