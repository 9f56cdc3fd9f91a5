/*
 * Builds and runs the dialog that edits one user's row. The rights arrive through CitesteSetari1
 * as a bracket record and the options through CitesteSetari2 from ListaSetari2, while showEvent
 * takes login, name and type from the row itself. A policy decides which groups of fields accept
 * input. Saving goes through ScrieSetari, which makes all its checks before it changes the row,
 * and the dialog closes only when that succeeds. storedRights_ keeps the record as read, so that
 * an SMS password left alone survives the save.
 */
#include "add_edit_utilizatori.h"

#include "data_set.h"
#include "desktop_state.h"
#include "plain_text.h"
#include "smooth_button.h"
#include "window_colours.h"

#include "bracket_record.h"
#include "password_hash.h"
#include "secrets.h"
#include "user_logins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

const QLatin1String kLineEnd("\r\n");

// The position in the table is the link: CheckBox k takes its caption and its reset state from
// entry k - 1.
struct BoxDesign {
    const char* caption;
    bool checkedByDefault;
};

// CheckBox1..CheckBox20 as designed, each with its default.
const BoxDesign kBoxes[20] = {
    {"Accesare Agenta Personală", true}, {"Editare Agenta Personală", true},
    {"Accesare  Agenta Internă", true},  {"Editare  Agenta Internă", true},
    {"Accesare Agenda Comună", true},    {"Editare Agenda Comună", true},
    {"Utilizator restricționat", false}, {"Formare CTI", true},
    {"Formare GSM", true},               {"Mod CTI activ", true},
    {"Mobilitate activă", true},         {"Istoric comenzi", true},
    {"Monitorizare interioare", true},   {"Monitorizare simpla", true},
    {"Acceptă setări locale", true},     {"Timp actualizare", true},
    {"Timp expirare sesiune", true},     {"Divert DeskPhone", false},
    {"Divert SoftPhone", false},         {"Divert MobilePhone", false},
};

// Label1..Label12.
const char* const kLabels[12] = {"Utilizator",      "Parolă",          "Nume utilizator",       "Tip utilizator",
                                 "CTI deskphone",   "CTI softphone",   "CTI mobilephone",       "Utilizator Server SMS",
                                 "Parolă Server SMS", "Numar contacte afisate", "Interior",     "Etichetă"};

struct SpinDesign {
    int min, max, fallback, initial, digits;
};
// The fallback replaces a stored text that is no number, while initial is what a cleared form
// shows: the second box starts at 30 but turns an unreadable value into 20.
const SpinDesign kSpins[3] = {{1, 900, 15, 1, 3}, {1, 3600, 20, 30, 4}, {10, 500, 50, 50, 3}};

// The parent owns the box; masked hides what is typed, for the two password fields.
QLineEdit* lineEdit(const QString& name, QWidget* parent, bool masked = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (masked)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

}  // namespace

TAddEditUtilizatori::TAddEditUtilizatori(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("AddEditUtilizatori"), QStringLiteral("Adaugă / Editează utilizatori"), 0,
                    parent)
{
    // setWindowFlags replaces all earlier flags, so the title, menu and close button hints must be
    // named again.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    for (int k = 0; k < 12; ++k) {
        fieldLabels_[size_t(k)] = new QLabel(QString::fromUtf8(kLabels[k]), this);
        fieldLabels_[size_t(k)]->setObjectName(QStringLiteral("Label%1").arg(k + 1));
    }
    login_ = lineEdit(QStringLiteral("DBEdit1"), this);
    // The limit also cuts a text set by the program, not only a typed one.
    login_->setMaxLength(50);
    password_ = lineEdit(QStringLiteral("DBEdit2"), this, true);
    name_ = lineEdit(QStringLiteral("DBEdit3"), this);
    name_->setMaxLength(30);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("DBComboBox1"));
    // These texts are stored in C3 and looked up again by showEvent, so changing one would leave
    // existing rows without a match.
    type_->addItems({QStringLiteral("Administrator"), QStringLiteral("User")});
    for (int k = 1; k <= 8; ++k)
        edits_[size_t(k - 1)] = lineEdit(QStringLiteral("Edit%1").arg(k), this, k == 5);
    for (int k = 1; k <= 20; ++k) {
        auto* box = new QCheckBox(QString::fromUtf8(kBoxes[k - 1].caption), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(k));
        boxes_[size_t(k - 1)] = box;
    }
    for (int k = 1; k <= 3; ++k) {
        const SpinDesign& d = kSpins[k - 1];
        auto* spin = new QSpinBox(this);
        spin->setObjectName(QStringLiteral("SpinEdit%1").arg(k));
        // The range must be set before StergeCampuri sets a value, because a spin box forces its
        // value into the range it has at that moment.
        spin->setRange(d.min, d.max);
        spins_[size_t(k - 1)] = spin;
    }

    // Left: the account, the extensions, the rights and the SMS account.
    auto* account = new QGridLayout;
    // Each pair is a label number and the field beside it. The row counter runs on, so the nine
    // check boxes follow directly below.
    const std::pair<int, QWidget*> accountRows[] = {{1, login_},    {2, password_}, {3, name_},     {4, type_},
                                                    {5, Edit(1)},   {6, Edit(2)},   {7, Edit(3)},   {8, Edit(4)},
                                                    {9, Edit(5)}};
    int r = 0;
    for (const auto& [l, w] : accountRows) {
        account->addWidget(label(l), r, 0);
        account->addWidget(w, r++, 1);
    }
    for (int k = 1; k <= 9; ++k)
        account->addWidget(CheckBox(k), r++, 0, 1, 2);
    // The empty last row takes the spare height and keeps the fields together at the top.
    account->setRowStretch(r, 1);

    // Middle: the three DSS pages, six keys each.
    auto* keys = new QGridLayout;
    keys->setVerticalSpacing(2);
    keys->addWidget(label(11), 0, 1);
    keys->addWidget(label(12), 0, 2);
    // Row 0 holds the two headings, so key k stands in row k and the stretch goes to row 19.
    for (int k = 1; k <= 18; ++k) {
        keys_[size_t(k - 1)] = lineEdit(QStringLiteral("Edit%1i").arg(k), this);
        labels_[size_t(k - 1)] = lineEdit(QStringLiteral("Edit%1e").arg(k), this);
        keys_[size_t(k - 1)]->setFixedWidth(80);
        labels_[size_t(k - 1)]->setFixedWidth(140);
        auto* number = new QLabel(QString::number(k), this);
        keys->addWidget(number, k, 0);
        keys->addWidget(keys_[size_t(k - 1)], k, 1);
        keys->addWidget(labels_[size_t(k - 1)], k, 2);
    }
    keys->setRowStretch(19, 1);

    // Right: the options, the periods and the call forwarding.
    auto* options = new QGridLayout;
    r = 0;
    for (int k = 10; k <= 15; ++k)
        options->addWidget(CheckBox(k), r++, 0, 1, 2);
    // Where two widgets share a row, only the second one moves the counter on.
    options->addWidget(CheckBox(16), r, 0);
    options->addWidget(SpinEdit(1), r++, 1);
    options->addWidget(CheckBox(17), r, 0);
    options->addWidget(SpinEdit(2), r++, 1);
    options->addWidget(label(10), r, 0);
    options->addWidget(SpinEdit(3), r++, 1);
    for (int k = 0; k < 3; ++k) {
        // Forwarding box 18 + k belongs to number field 6 + k: 18 with 6, 19 with 7, 20 with 8.
        options->addWidget(CheckBox(18 + k), r, 0);
        options->addWidget(Edit(6 + k), r++, 1);
    }
    options->setRowStretch(r, 1);

    auto* save = smoothButton(QStringLiteral("AdvSmoothButton1"), QString::fromUtf8("Salvează"), this);
    auto* cancel = smoothButton(QStringLiteral("AdvSmoothButton2"), QString::fromUtf8("Renunţă"), this);
    connect(save, &QPushButton::clicked, this, &TAddEditUtilizatori::AdvSmoothButton1Click);
    connect(cancel, &QPushButton::clicked, this, &TAddEditUtilizatori::AdvSmoothButton2Click);

    auto* body = new QHBoxLayout;
    body->setSpacing(18);
    body->addLayout(account);
    body->addLayout(keys);
    body->addLayout(options);
    layOutWithButtons(body, {save, cancel});
    // Comes last because it touches nearly all the fields, which must exist by then.
    StergeCampuri();
}

// Counts from 1 like the label names; k must lie between 1 and 12.
QLabel* TAddEditUtilizatori::label(int k) const { return fieldLabels_[size_t(k - 1)]; }

void TAddEditUtilizatori::setRow(DataSet* row, bool adding)
{
    // Just the pointer is taken over, so the row must stay alive while the dialog can be shown or
    // saved. With adding set, ScrieSetari insists on a password.
    row_ = row;
    adding_ = adding;
}

void TAddEditUtilizatori::setPolicy(const UserEditorPolicy& policy)
{
    // Disabling only bars input. ScrieSetari still collects a disabled field, so the stored values
    // must be loaded into it or the save would write the form's defaults. Login, password and name
    // are not touched here.
    policy_ = policy;
    type_->setEnabled(policy.typeOpen);
    for (int k = 1; k <= 5; ++k)
        Edit(k)->setEnabled(policy.rightsOpen);
    // Overrides the loop above for the SMS password, which needs both permissions.
    Edit(5)->setEnabled(policy.rightsOpen && policy.smsPasswordOpen);
    for (int k = 1; k <= 9; ++k)
        CheckBox(k)->setEnabled(policy.rightsOpen);
    for (int k = 1; k <= 18; ++k) {
        EditI(k)->setEnabled(policy.optionsOpen);
        EditE(k)->setEnabled(policy.optionsOpen);
    }
    for (int k = 10; k <= 20; ++k)
        CheckBox(k)->setEnabled(policy.optionsOpen);
    for (int k = 6; k <= 8; ++k)
        Edit(k)->setEnabled(policy.optionsOpen);
    for (QSpinBox* s : spins_)
        s->setEnabled(policy.optionsOpen);
}

void TAddEditUtilizatori::showEvent(QShowEvent* event)
{
    // The data-aware controls show the row as it stands.
    if (row_) {
        // C1 is not read: the password box stays empty, and on an existing row empty means
        // unchanged.
        login_->setText(row_->fieldValue(QStringLiteral("C0")).toString());
        name_->setText(row_->fieldValue(QStringLiteral("C2")).toString());
        // An unknown type gives index -1, so the box shows no choice and ScrieSetari leaves C3 as
        // it is.
        type_->setCurrentIndex(type_->findText(row_->fieldValue(QStringLiteral("C3")).toString()));
    }
    login_->setFocus();
    DesktopDialog::showEvent(event);
}

void TAddEditUtilizatori::StergeCampuri()
{
    // Login, name and type are left out because showEvent sets them from the row.
    for (int k = 1; k <= 8; ++k)
        Edit(k)->clear();
    password_->clear();
    for (int k = 1; k <= 18; ++k) {
        EditI(k)->clear();
        EditE(k)->clear();
    }
    for (int k = 1; k <= 20; ++k)
        CheckBox(k)->setChecked(kBoxes[k - 1].checkedByDefault);
    for (int k = 1; k <= 3; ++k)
        SpinEdit(k)->setValue(kSpins[k - 1].initial);
    // Without this, the SMS password stored for the user edited before would be saved into the
    // next user's record.
    storedRights_.clear();
}

void TAddEditUtilizatori::CitesteSetari1(const QString& sx)
{
    // Kept whole because ScrieSetari takes the protected SMS password from it.
    storedRights_ = sx;
    const UserRights r = UserRights::fromRecord(sx);
    Edit(1)->setText(r.desk);
    Edit(2)->setText(r.soft);
    Edit(3)->setText(r.mobile);
    Edit(4)->setText(r.smsUser);
    // The stored SMS password is never shown; an untouched box keeps it.
    Edit(5)->clear();
    // Record fields 4 to 10 map to check boxes 1 to 7; fields 13 and 14 below feed boxes 8 and 9.
    for (int n = 4; n <= 10; ++n)
        CheckBox(n - 3)->setChecked(GetBoolean(substr(n, sx)));
    CheckBox(8)->setChecked(GetBoolean(substr(13, sx)));
    CheckBox(9)->setChecked(GetBoolean(substr(14, sx)));
}

void TAddEditUtilizatori::CitesteSetari2()
{
    // The caller must have filled ListaSetari2 before this; both saving and cancelling empty it.
    const QString text = ListaSetari2.join(kLineEnd);
    const int lines = UserOptionLines::lineCount(text);
    const UserOptionLines o = UserOptionLines::fromText(text, optionLines());
    for (int k = 1; k <= 18; ++k) {
        EditI(k)->setText(o.extensions[size_t(k - 1)]);
        EditE(k)->setText(o.labels[size_t(k - 1)]);
    }
    // A text of fewer than four lines sets only the keys and their labels; the other options keep
    // what the form shows, which after StergeCampuri is the defaults.
    if (lines < 4)
        return;
    // Options 0 to 7 are check boxes 10 to 17; optionLines uses the same order when it writes
    // them.
    for (int k = 0; k < 8; ++k)
        CheckBox(10 + k)->setChecked(o.options[size_t(k)]);
    // For the second box, a stored "abc" gives its fallback 20 and "5000" ends at its maximum
    // 3600.
    for (int k = 0; k < 3; ++k) {
        // The spin box takes the nearest bound of its range.
        SpinEdit(k + 1)->setValue(StrToNum(o.numbers[size_t(k)], kSpins[k].fallback));
        CheckBox(18 + k)->setChecked(o.forward[size_t(k)]);
        Edit(6 + k)->setText(o.forwardNumbers[size_t(k)]);
    }
}

UserRights TAddEditUtilizatori::rights() const
{
    UserRights r;
    r.desk = Edit(1)->text();
    r.soft = Edit(2)->text();
    r.mobile = Edit(3)->text();
    for (int k = 0; k < 7; ++k)
        r.rights[size_t(k)] = CheckBox(k + 1)->isChecked();
    r.smsUser = Edit(4)->text();
    // Still the plain text as typed: ScrieSetari must protect or replace it before it makes the
    // record.
    r.smsPassword = Edit(5)->text();
    r.dialCti = CheckBox(8)->isChecked();
    r.dialGsm = CheckBox(9)->isChecked();
    return r;
}

UserOptionLines TAddEditUtilizatori::optionLines() const
{
    UserOptionLines o;
    for (int k = 1; k <= 18; ++k) {
        o.extensions[size_t(k - 1)] = EditI(k)->text();
        o.labels[size_t(k - 1)] = EditE(k)->text();
    }
    for (int k = 0; k < 8; ++k)
        o.options[size_t(k)] = CheckBox(10 + k)->isChecked();
    for (int k = 0; k < 3; ++k) {
        o.numbers[size_t(k)] = QString::number(SpinEdit(k + 1)->value());
        o.forward[size_t(k)] = CheckBox(18 + k)->isChecked();
        const QString typed = Edit(6 + k)->text();
        // When the policy asks for it, "+40 721" is saved as "0040721"; otherwise the text goes in
        // as typed.
        o.forwardNumbers[size_t(k)] = policy_.cleanForwardNumbers ? VerificaNumar(typed) : typed;
    }
    return o;
}

// Returns false in every case, so that a check can report, move the focus to the field and leave
// in one statement. reason is an index into Mesaje.
bool TAddEditUtilizatori::refuse(QWidget* field, const QLabel* caption, int reason)
{
    showPlainMessage(this, QMessageBox::Warning, windowTitle(),
                     refusalText(caption->text(), state().Mesaje[size_t(reason)]));
    field->setFocus();
    return false;
}

bool TAddEditUtilizatori::ScrieSetari()
{
    if (!row_)
        return false;
    DesktopState& s = state();
    // The refusals name the field by its label, in the current language.
    const QString login = login_->text();
    // Every refusal comes before the first setFieldValue, so a refused save leaves the row as it
    // was. Blanks are trimmed for this test only; the login is stored as typed.
    if (loginMissing(login))
        return refuse(login_, label(1), msg::kRequired);
    const QString typed = password_->text();
    // Only a new user needs a password; for an existing one, empty keeps the old.
    if (adding_ && typed.isEmpty())
        return refuse(password_, label(2), msg::kRequired);
    // Names the edited row, so that a user's own login does not count as taken.
    const QString key = row_->fieldValue(QStringLiteral("CNP")).toString();
    db::PhonebookDatabase* database = s.UniConnection1();
    if (database) {
        const std::optional<bool> taken =
            loginTaken(QSqlQuery(database->connection()), database->dialect(), QStringLiteral("Users"), login, key);
        if (taken.value_or(false))
            return refuse(login_, label(1), msg::kInUse);
    }

    UserRights r = rights();
    // With the field closed, an empty password leads to the branch that keeps the stored one.
    if (!policy_.smsPasswordOpen)
        r.smsPassword.clear();
    if (!r.smsPassword.isEmpty()) {
        const SecretBox* box = s.secrets();
        // Without the key the save is refused rather than the password stored as plain text.
        if (!box)
            return refuse(Edit(5), label(9), msg::kKeyUnreadable);
        r.smsPassword = box->protect(r.smsPassword);
    } else {
        // Kept as stored: protected by this installation.
        r.smsPassword = vandrel::substr(kRightsGatewayPasswordField, storedRights_);
    }

    ListaSetari2.clear();
    row_->setFieldValue(QStringLiteral("C0"), login);
    row_->setFieldValue(QStringLiteral("C2"), name_->text());
    // No choice in the box means a type this list does not know, which stays in the row.
    if (type_->currentIndex() >= 0)
        row_->setFieldValue(QStringLiteral("C3"), type_->currentText());
    // Has to follow the password step above, since record() writes out whatever smsPassword holds.
    row_->setFieldValue(QStringLiteral("C4"), r.record() + kLineEnd);
    row_->setFieldValue(QStringLiteral("C5"), optionLines().text());
    // The typed password goes through GetPassword first, and an empty box leaves C1 alone.
    if (!typed.isEmpty())
        row_->setFieldValue(QStringLiteral("C1"), GetPassword(typed));
    ParolaVeche.clear();
    return true;
}

QString TAddEditUtilizatori::VerificaNumar(const QString& st)
{
    QString out;
    for (qsizetype i = 0; i < st.size(); ++i) {
        // isDigit also accepts digits of other scripts, so the test below adds the limit of 128 to
        // let only 0 to 9 through. A plus sign counts at the very start alone: "+1+2" becomes
        // "0012". Letters other than P and p, blanks and brackets are dropped.
        const QChar c = st.at(i);
        if (c == QLatin1Char('+')) {
            if (i == 0)
                out += QLatin1String("00");
        } else if (c.isDigit() && c.unicode() < 128) {
            out += c;
        } else if (QStringLiteral("#*,-Pp").contains(c)) {
            out += c;
        }
    }
    return out;
}

int TAddEditUtilizatori::StrToNum(const QString& sx, int ix)
{
    bool ok = false;
    const int v = sx.toInt(&ok, 10);
    // Empty text, stray characters and numbers too large for an int all give ix.
    return ok ? v : ix;
}

// Anything but a "1", with or without blanks around it, is false, an empty field included.
bool TAddEditUtilizatori::GetBoolean(const QString& sx) { return sx.trimmed() == QLatin1String("1"); }

QString TAddEditUtilizatori::SetBoolean(bool bx) { return bx ? QStringLiteral("1") : QStringLiteral("0"); }

// The namespace is needed: without it the method would call itself without end.
QString TAddEditUtilizatori::substr(int a, const QString& b) { return vandrel::substr(a, b); }

void TAddEditUtilizatori::AdvSmoothButton1Click()
{
    // After a refusal the dialog stays open with everything typed still in it.
    if (ScrieSetari())
        accept();
}

void TAddEditUtilizatori::AdvSmoothButton2Click()
{
    // Drops the option lines so that they cannot be taken for another user's; the row itself has
    // not been changed.
    ListaSetari2.clear();
    reject();
}

void TAddEditUtilizatori::Culoriform()
{
    // The base class colours the window first, then the twelve captions get the palette's label
    // colour. The key numbers 1 to 18 are not in fieldLabels_ and keep the base's colours.
    DesktopDialog::Culoriform();
    const PaletaCulori& p = state().Culori;
    for (QLabel* l : fieldLabels_)
        setTextColour(l, p.CuloareEticheta);
}

}  // namespace vandrel::desktop
