/*
 * Builds the fixed-size dialog that sets an incoming contact beside a stored one and turns the
 * user's click into a DuplicateAnswer. ask() fills both columns, runs the dialog modally and reads
 * the left column back. Showing the dialog clears the answer, a button sets one flag of it, and
 * done() settles the stop flag last. The caller reads answer after ask() returns and before the
 * dialog shows again.
 */
#include "dublura_contact.h"

#include "desktop_state.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QLabel>
#include <QLineEdit>

namespace vandrel::desktop {

namespace {

// The tops of the twenty rows, the same in both columns.
constexpr int kRowTops[20] = {28,  50,  73,  96,  119, 142, 165, 188, 211, 234,
                              256, 279, 302, 325, 348, 371, 394, 417, 440, 463};

}  // namespace

TDubluraContact::TDubluraContact(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("DubluraContact"), QStringLiteral("Dublura Contact"), 0, parent)
{
    // The font is set in pixels because the rows are placed in pixels too: a size in points would
    // grow with the screen's resolution and no longer fit edits 21 high.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setFixedSize(780, 553);

    const char* const headings[] = {"Contact nou", "Contact existent"};
    for (int k = 0; k < 2; ++k) {
        auto* label = new QLabel(QString::fromUtf8(headings[k]), this);
        label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(k == 0 ? 37 : 393, 9, 350, 16);
    }
    // Edit1 to Edit20 are the incoming column, Edit21 to Edit40 the stored one. Edit21 has row (21
    // - 1) % 20 = 0, so it stands at top 28, level with Edit1.
    for (int k = 1; k <= 40; ++k) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k));
        const bool stored = k > 20;
        edit->setReadOnly(stored);
        edit->setGeometry(stored ? 393 : 37, kRowTops[(k - 1) % 20], 350, 21);
        edits_[size_t(k - 1)] = edit;
    }
    const struct {
        const char* caption;
        int left;
        void (TDubluraContact::*click)();
    } buttons[] = {
        {"Salvează", 37, &TDubluraContact::AdvSmoothButton1Click},
        {"Salvează tot", 183, &TDubluraContact::AdvSmoothButton2Click},
        {"Renunţă", 328, &TDubluraContact::AdvSmoothButton3Click},
        {"Închide", 623, &TDubluraContact::AdvSmoothButton4Click},
    };
    for (int k = 0; k < 4; ++k) {
        auto* button = smoothButton(QStringLiteral("AdvSmoothButton%1").arg(k + 1),
                                    QString::fromUtf8(buttons[k].caption), this);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // an edit would then click one of them.
        button->setAutoDefault(false);
        button->setGeometry(buttons[k].left, 515, 120, 30);
        connect(button, &QPushButton::clicked, this, buttons[k].click);
        buttons_[size_t(k)] = button;
    }
}

QStringList TDubluraContact::ask(const QStringList& incoming, const QStringList& stored)
{
    // value(k) gives an empty string past the end of a short list, so no text of an earlier
    // question stays in an edit.
    for (int k = 0; k < 20; ++k) {
        edits_[size_t(k)]->setText(incoming.value(k));
        edits_[size_t(k + 20)]->setText(stored.value(k));
    }
    edits_[0]->setFocus();
    exec();
    QStringList typed;
    for (int k = 0; k < 20; ++k)
        typed << edits_[size_t(k)]->text();
    return typed;
}

void TDubluraContact::showEvent(QShowEvent* event)
{
    // An answer left from the question before would otherwise still count in done() when this one
    // is closed without a button.
    answer = {};
    DesktopDialog::showEvent(event);
}

void TDubluraContact::AdvSmoothButton1Click()
{
    answer.SalveazaContact = true;
    done(QDialog::Accepted);
}

void TDubluraContact::AdvSmoothButton2Click()
{
    answer.SalveazaTot = true;
    done(QDialog::Accepted);
}

void TDubluraContact::AdvSmoothButton3Click()
{
    answer.RenuntaContact = true;
    done(QDialog::Rejected);
}

void TDubluraContact::AdvSmoothButton4Click()
{
    answer.OpresteImport = true;
    done(QDialog::Rejected);
}

void TDubluraContact::done(int result)
{
    // Each way of closing passes here, so the flag follows from the other three: with Escape all
    // are false and the import stops, with "Salvează" one is true and it goes on.
    answer.OpresteImport = !answer.SalveazaContact && !answer.SalveazaTot && !answer.RenuntaContact;
    DesktopDialog::done(result);
}

void TDubluraContact::Culoriform()
{
    DesktopDialog::Culoriform();
    // The first incoming edit and the stored contact in the window's colour.
    const WinColour form = state().Culori.CuloareForm;
    // Edits 2 to 20 keep the palette they have.
    for (int k = 1; k <= 40; ++k) {
        QLineEdit* edit = edits_[size_t(k - 1)];
        if (k == 1 || k > 20) {
            QPalette pal = edit->palette();
            pal.setColor(QPalette::Base, toQColor(form));
            edit->setPalette(pal);
        }
    }
}

}  // namespace vandrel::desktop
