/*
 * Lays out the dialog that the export and import choosers share and turns a click into a result.
 * The constructor makes the buttons, the flavour box and the check boxes from what the two
 * subclasses pass in. showEvent clears the public result fields and the widgets, and a button's
 * click copies the widgets' state into those fields before it accepts. The caller reads Tip,
 * Format and Checked after the dialog closes and before it is shown again.
 */
#include "exchange_chooser.h"

#include "smooth_button.h"

#include <QCheckBox>
#include <QComboBox>

namespace vandrel::desktop {

// checks holds at most two texts, because checks_ has two places.
ExchangeChooser::ExchangeChooser(DesktopProgram& program, const QString& name, const QString& caption,
                                 const std::array<const char*, 4>& buttons, const QStringList& checks, int height,
                                 QWidget* parent)
    : DesktopDialog(program, name, caption, 0, parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    for (int k = 1; k <= 4; ++k) {
        SmoothButton* b = smoothButton(QStringLiteral("AdvSmoothButton%1").arg(k), QString::fromUtf8(buttons[k - 1]), this);
        b->setGeometry(38, std::array<int, 4>{38, 88, 139, 190}[size_t(k - 1)], 195, 28);
        // With no focus and no auto-default, Enter in the dialog does not pick one of the targets.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, k] { AdvSmoothButtonClick(k); });
        buttons_[size_t(k - 1)] = b;
    }
    flavours_ = new QComboBox(this);
    flavours_->setObjectName(QStringLiteral("ComboBox1"));
    flavours_->addItems({QStringLiteral("Microsoft Office Outlook"), QStringLiteral("Outlook Express"),
                         QStringLiteral("Google / Apple / Android"), QStringLiteral("Symbian")});
    flavours_->setGeometry(38, 240, 189, 24);
    for (int k = 0; k < checks.size(); ++k) {
        auto* check = new QCheckBox(checks[k], this);
        check->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
        // The import's one check box is bold; the export's two hold longer texts.
        if (checks.size() == 1) {
            QFont bold = check->font();
            bold.setBold(true);
            check->setFont(bold);
        }
        // The second box stands at y = 292 and ends at 309, inside the export's height of 326.
        check->setGeometry(38, 268 + k * 24, 230, 17);
        checks_[size_t(k)] = check;
    }
    setFixedSize(272, height);
}

void ExchangeChooser::showEvent(QShowEvent* event)
{
    // Tip stays 0 unless a button is clicked, which is how a cancelled chooser is told from a
    // choice.
    Tip = 0;
    Format = 0;
    Checked = {};
    flavours_->setCurrentIndex(0);
    for (QCheckBox* c : checks_)
        if (c)
            c->setChecked(false);
    DesktopDialog::showEvent(event);
}

void ExchangeChooser::AdvSmoothButtonClick(int k)
{
    Tip = k;
    // The box counts from 0 and Format from 1: "Symbian", at index 3, gives 4. A missing second
    // check box reads as false.
    Format = flavours_->currentIndex() + 1;
    for (size_t c = 0; c < checks_.size(); ++c)
        Checked[c] = checks_[c] && checks_[c]->isChecked();
    accept();
}

TExportContacte::TExportContacte(DesktopProgram& program, QWidget* parent)
    : ExchangeChooser(program, QStringLiteral("ExportContacte"), QStringLiteral("Export contacte"),
                      {"În memorie", "În fișier", "În VCards", "În dosarul de contacte"},
                      {QString::fromUtf8("Exportă in format ASCII"),
                       QString::fromUtf8("Exportă VCards intr-un singur fișier")},
                      326, parent)
{
}

TImportContacte::TImportContacte(DesktopProgram& program, QWidget* parent)
    : ExchangeChooser(program, QStringLiteral("ImportContacte"), QStringLiteral("Import contacte"),
                      {"Din memorie", "Din fișier", "Din VCards", "Din dosarul de contacte"},
                      {QString::fromUtf8("Importă in format ASCII")}, 312, parent)
{
}

}  // namespace vandrel::desktop
