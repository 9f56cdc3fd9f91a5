/*
 * Edits one contact row through twenty line edits that write straight into the caller's data set.
 * The constructor builds the edits once; enter then lends them a data set and a save function for
 * a single modal run, fills them and takes both back afterwards. Saving goes through that
 * function, and the dialog itself neither posts nor cancels the row, so the caller must act on the
 * result.
 */
#include "add_edit_contacte.h"

#include "contact_fields.h"
#include "desktop_state.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vandrel::desktop {

TAddEditContacte::TAddEditContacte(DesktopProgram& program, const QString& name, const QString& caption,
                                   bool editColours, QWidget* parent)
    : DesktopDialog(program, name, caption, 0, parent), editColours_(editColours)
{
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);

    // Two columns of ten: C0 to C9 on the left, C10 to C19 on the right,
    // each label above its edit.
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(38);
    fields->setVerticalSpacing(0);
    for (int k = 1; k <= 20; ++k) {
        const int column = k - 1;
        auto* label = new QLabel(contactTitle(column), this);
        label->setObjectName(QStringLiteral("Label%1").arg(k));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("DBEdit%1").arg(k));
        edit->setFixedSize(250, 21);
        // Stops typing at the size of the column, so no longer text reaches the row from the
        // keyboard.
        edit->setMaxLength(kContactSizes[size_t(column)]);
        const QString field = contactColumn(column);
        // textEdited fires for the user's changes but not for setText, so filling the edits in
        // enter does not write back into the row. The pointer test covers the time outside enter.
        connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            if (dataSet_)
                dataSet_->setFieldValue(field, text);
        });
        labels_[size_t(column)] = label;
        edits_[size_t(column)] = edit;
        // Each field takes two grid rows, label then edit. Column 13 gives row 6 on side 1, with
        // its edit in row 7.
        const int row = (column % 10) * 2;
        const int side = column / 10;
        fields->addWidget(label, row, side);
        fields->addWidget(edit, row + 1, side);
        fields->setRowMinimumHeight(row + 1, 32);
    }
    // The design names "Contacte Skype" where the grid says "Nume skype".
    labels_[18]->setText(QStringLiteral("Contacte Skype"));
    // Tab moves through the twenty edits only, from the last to the first.
    for (int k = 0; k + 1 < 20; ++k)
        setTabOrder(edits_[size_t(k)], edits_[size_t(k + 1)]);

    save_ = smoothButton(QStringLiteral("AdvSmoothButton1"), QString::fromUtf8("Salvează"), this);
    cancel_ = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunţă"), this);
    for (SmoothButton* b : {save_, cancel_}) {
        QFont f = b->font();
        f.setPixelSize(13);
        b->setFont(f);
        // Keeps Enter in an edit from pressing one of these buttons as the dialog's automatic
        // default.
        b->setAutoDefault(false);
    }
    connect(save_, &QPushButton::clicked, this, &TAddEditContacte::AdvSmoothButton1Click);
    connect(cancel_, &QPushButton::clicked, this, &TAddEditContacte::AdvSmoothButton2Click);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->addWidget(save_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 14, 32, 18);
    layout->setSpacing(14);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The window keeps to the size its layout asks for and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TAddEditContacte::enter(DataSet& dataSet, const QString& caption, std::function<bool()> save)
{
    setWindowTitle(caption);
    // Only a pointer is kept, so the data set must outlive the modal run. It and the save function
    // are dropped once exec returns.
    dataSet_ = &dataSet;
    saveRow_ = std::move(save);
    for (int k = 0; k < 20; ++k)
        edits_[size_t(k)]->setText(dataSet.fieldValue(contactColumn(k)).toString());
    edits_[0]->setFocus();
    const int result = exec();
    dataSet_ = nullptr;
    saveRow_ = nullptr;
    return result;
}

void TAddEditContacte::AdvSmoothButton1Click()
{
    // With no save function the dialog is accepted at once. When the function answers false
    // nothing closes, and the typed texts stay for another try.
    if (!saveRow_ || saveRow_())
        done(QDialog::Accepted);
}

// Uses 7 rather than Rejected, so the caller can tell this button from the title bar.
void TAddEditContacte::AdvSmoothButton2Click() { done(kResultNo); }

void TAddEditContacte::Culoriform()
{
    DesktopDialog::Culoriform();
    if (!editColours_)
        return;
    // Runs after the common rule, which colours labels, check boxes and smooth buttons but leaves
    // line edits alone.
    for (QLineEdit* edit : edits_)
        setTextColour(edit, state().Culori.CuloareEticheta);
}

}  // namespace vandrel::desktop
