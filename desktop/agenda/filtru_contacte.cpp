/*
 * Builds the contact search dialog in code and ties its four edits to the program's one search
 * state. Showing it runs the state's FormShow and then fills the edits from the filter. The search
 * button, or Return in an edit, hands the four texts to Cauta, whose result decides between
 * accepted and rejected. Both buttons end in done, which runs FormClose and refills the edits
 * before the base class ends the dialog.
 */
#include "filtru_contacte.h"

#include "desktop_state.h"
#include "smooth_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vandrel::desktop {

TFiltruContacte::TFiltruContacte(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("FiltruContacte"), QString::fromUtf8("Caută contacte"), 0, parent)
{
    auto* fields = new QVBoxLayout;
    fields->setSpacing(4);
    const char* const captions[] = {"Nume", "Companie", "Telefon", "E-mail"};
    // Names count from 1 and arrays from 0: k = 2 gives "Companie", Label2 and Edit2, kept in
    // edits_[1].
    for (int k = 1; k <= 4; ++k) {
        auto* label = new QLabel(QString::fromUtf8(captions[k - 1]), this);
        label->setObjectName(QStringLiteral("Label%1").arg(k));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k));
        connect(edit, &QLineEdit::returnPressed, this, &TFiltruContacte::AdvSmoothButton1Click);
        edits_[size_t(k - 1)] = edit;
        fields->addWidget(label);
        fields->addWidget(edit);
        fields->addSpacing(10);
    }
    search_ = smoothButton(QStringLiteral("AdvSmoothButton1"), QString::fromUtf8("Caută"), this);
    cancel_ = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunță"), this);
    // With auto-default on, Return in an edit would also press a button, besides the returnPressed
    // connection above.
    for (SmoothButton* b : {search_, cancel_})
        b->setAutoDefault(false);
    connect(search_, &QPushButton::clicked, this, &TFiltruContacte::AdvSmoothButton1Click);
    connect(cancel_, &QPushButton::clicked, this, &TFiltruContacte::AdvSmoothButton2Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(search_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 20, 30, 20);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
    setFixedSize(363, 336);
}

void TFiltruContacte::showValues()
{
    const ContactSearch& s = state().FiltruContacte.Filtru;
    const QString values[] = {s.nume, s.companie, s.telefon, s.email};
    for (int k = 0; k < 4; ++k)
        edits_[size_t(k)]->setText(values[k]);
}

void TFiltruContacte::showEvent(QShowEvent* event)
{
    // Runs before showValues, so the edits show the filter as this call leaves it.
    state().FiltruContacte.FormShow();
    showValues();
    DesktopDialog::showEvent(event);
    edits_[0]->setFocus();
}

void TFiltruContacte::AdvSmoothButton1Click()
{
    // The texts are taken before done, which overwrites the edits from the filter.
    const ContactSearch typed{edits_[0]->text(), edits_[1]->text(), edits_[2]->text(), edits_[3]->text()};
    done(state().FiltruContacte.Cauta(typed) ? QDialog::Accepted : QDialog::Rejected);
}

void TFiltruContacte::AdvSmoothButton2Click()
{
    state().FiltruContacte.Renunta();
    done(QDialog::Rejected);
}

void TFiltruContacte::done(int result)
{
    // Closed any way but by a search: the search is gone.
    state().FiltruContacte.FormClose();
    showValues();
    DesktopDialog::done(result);
}

}  // namespace vandrel::desktop
