#pragma once

// The export and import choosers: four target buttons, the address-book
// flavour and the options. A button closes the chooser with its choice;
// closing it any other way leaves none. Every showing starts from the
// defaults.

#include "desktop_form.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace vandrel::desktop {

class SmoothButton;

class ExchangeChooser : public DesktopDialog {
    Q_OBJECT
public:
    // The chosen button (1 to 4), 0 for none; the flavour (1 to 4); the
    // check boxes' states.
    int Tip = 0;
    int Format = 0;
    std::array<bool, 2> Checked{};

    SmoothButton* AdvSmoothButton(int k) const { return buttons_[size_t(k - 1)]; }
    QComboBox* ComboBox1() const { return flavours_; }
    QCheckBox* CheckBox(int k) const { return checks_[size_t(k - 1)]; }

    void AdvSmoothButtonClick(int k);

protected:
    ExchangeChooser(DesktopProgram& program, const QString& name, const QString& caption,
                    const std::array<const char*, 4>& buttons, const QStringList& checks, int height,
                    QWidget* parent);
    void showEvent(QShowEvent* event) override;

private:
    std::array<SmoothButton*, 4> buttons_{};
    QComboBox* flavours_ = nullptr;
    std::array<QCheckBox*, 2> checks_{};
};

// "Export contacte": clipboard, file, vCards, contacts folder; "Exportă in
// format ASCII" and "Exportă VCards intr-un singur fișier".
class TExportContacte : public ExchangeChooser {
    Q_OBJECT
public:
    TExportContacte(DesktopProgram& program, QWidget* parent);
    bool ExportASCII() const { return Checked[0]; }
    bool VCardUnic() const { return Checked[1]; }
};

// "Import contacte": clipboard, file, vCards, contacts folder. No import
// uses the flavour (a file is read by its header's names) or "Importă in
// format ASCII" (imports never transliterate).
class TImportContacte : public ExchangeChooser {
    Q_OBJECT
public:
    TImportContacte(DesktopProgram& program, QWidget* parent);
    bool ImportASCII() const { return Checked[0]; }
};

}  // namespace vandrel::desktop
