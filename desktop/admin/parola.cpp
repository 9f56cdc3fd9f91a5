/*
 * Builds the logon dialog in its constructor and leaves its outcome in three public fields. Each
 * show wipes what the last use left, so the fields must be read after the dialog closes and before
 * it is shown again. OK, or Enter in an edit, copies both edits into the fields and accepts;
 * cancel marks the logon as refused and rejects. The login is not checked here, so LoginOK means
 * only that the user confirmed.
 */
#include "parola.h"

#include "smooth_button.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vandrel::desktop {

TParola::TParola(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("Parola"), QStringLiteral("Autentificare"), 100, parent)
{
    auto* heading = new QLabel(QString::fromUtf8("Introduceți numele si parola"), this);
    heading->setObjectName(QStringLiteral("Label3"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(15);
    heading->setFont(bold);

    auto* userLabel = new QLabel(QStringLiteral("Utilizator"), this);
    userLabel->setObjectName(QStringLiteral("Label1"));
    auto* passwordLabel = new QLabel(QStringLiteral("Parola"), this);
    passwordLabel->setObjectName(QStringLiteral("Label2"));
    edit1_ = new QLineEdit(this);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit2_ = new QLineEdit(this);
    edit2_->setObjectName(QStringLiteral("Edit2"));
    edit2_->setEchoMode(QLineEdit::Password);
    for (QLineEdit* edit : {edit1_, edit2_}) {
        edit->setMinimumWidth(220);
        // Enter in either edit does what OK does.
        connect(edit, &QLineEdit::returnPressed, this, &TParola::AdvSmoothButton1Click);
    }

    auto* ok = smoothButton(QStringLiteral("AdvSmoothButton1"), QStringLiteral("Bine"), this);
    auto* cancel = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunţa"), this);
    connect(ok, &QPushButton::clicked, this, &TParola::AdvSmoothButton1Click);
    connect(cancel, &QPushButton::clicked, this, &TParola::AdvSmoothButton2Click);
    // A push button in a dialog is auto-default unless told otherwise. Enter would then press one
    // of the two as well as run the returnPressed connection above.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(userLabel, 0, 0);
    fields->addWidget(edit1_, 0, 1);
    fields->addWidget(passwordLabel, 1, 0);
    fields->addWidget(edit2_, 1, 1);
    fields->setHorizontalSpacing(12);
    fields->setVerticalSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(380);
}

void TParola::showEvent(QShowEvent* event)
{
    // Reset on show rather than on close: Esc rejects the dialog without passing through
    // AdvSmoothButton2Click(), and LoginOK must already be false then.
    LoginOK = false;
    LoginUser.clear();
    LoginPassword.clear();
    edit2_->clear();
    DesktopDialog::showEvent(event);
    // The login edit keeps the login typed last and gets the focus.
    QTimer::singleShot(0, edit1_, [this] { edit1_->setFocus(); });
}

void TParola::AdvSmoothButton1Click()
{
    // The fields are set before accept(), because the caller may read them as soon as the dialog
    // ends. Both texts are taken as typed, untrimmed and possibly empty.
    LoginOK = true;
    LoginUser = edit1_->text();
    LoginPassword = edit2_->text();
    accept();
}

void TParola::AdvSmoothButton2Click()
{
    LoginOK = false;
    reject();
}

}  // namespace vandrel::desktop
