/*
 * Fills a form from the stored settings and writes it back as one batch. FormShow loads the fields
 * on each show event; saving checks the eight edits, collects the settings, hands them to
 * SetParams and only then updates the characters in memory, closes the dialog and applies the
 * style. The certificate password stays out of this round trip: its box starts empty, and
 * clearCertificate_ tells an untouched box from one emptied by the defaults button. The table
 * kEdits drives both the layout and the checks.
 */
#include "optiuni.h"

#include "desktop_state.h"
#include "plain_text.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vandrel::desktop {

namespace {

// These are the keys of the stored settings, not captions; a changed text would no longer match
// values saved under the old one.
const QString kHttpPort = QStringLiteral("HTTP port");
const QString kHttpsPort = QStringLiteral("HTTPS port");
const QString kSmsPort = QStringLiteral("SMS Server port");
const QString kCertificate = QStringLiteral("Password certificate");
const QString kTrunk = QStringLiteral("Trunk access code");
const QString kExtensionLength = QStringLiteral("Extensions length number");
const QString kPbxPort = QStringLiteral("PBX link port");
const QString kClientsPort = QStringLiteral("Clients connection port");
const QString kForceSsl = QStringLiteral("Force SSL");
const QString kOwnCertificate = QStringLiteral("Use own certificate");

// The edits Edit1..Edit8: their label's name and design caption, and
// whether they hold a port.
struct EditDesign {
    const char* label;
    const char* caption;
    bool port;
};
// Entry k - 1 describes Edit k. Label numbers do not follow edit numbers: Edit3 goes with Label4
// and Edit8 with Label3, so look a label up through labelOf().
const EditDesign kEdits[8] = {
    {"Label1", "Port HTTP", true},          {"Label2", "Port HTTPS", true},
    {"Label4", "Port Server SMS", true},    {"Label5", "Parola certificat WEB", false},
    {"Label6", "Cod de acces la trunchi", false}, {"Label7", "Lungime numere interne", false},
    {"Label8", "Port PBX link", true},      {"Label3", "Port conectare clienți", true},
};

// Accepts 0 to 65535. Empty text fails the conversion, and 65536 fails the range.
bool isPort(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok && v >= 0 && v <= 65535;
}

}  // namespace

TOptiuni::TOptiuni(DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("Optiuni"), QString::fromUtf8("Optiuni aplicație"), 160, parent),
      styleFields_(this)
{
    auto* grid = new QGridLayout;
    // A validator limits typing only; setText() bypasses it, so a stored value with other
    // characters can still reach the box. The save therefore checks the digits again.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (int k = 1; k <= 8; ++k) {
        const EditDesign& d = kEdits[k - 1];
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(k));
        if (k == 4)
            edit->setEchoMode(QLineEdit::Password);
        else
            edit->setValidator(digits);
        auto* label = new QLabel(QString::fromUtf8(d.caption), this);
        label->setObjectName(QLatin1String(d.label));
        edits_[size_t(k - 1)] = edit;
        // Lets a refusal name the field by the label's current text instead of the design caption.
        labels_.insert(edit, label);
        grid->addWidget(label, k - 1, 0);
        grid->addWidget(edit, k - 1, 1);
    }
    auto* styleLabel = new QLabel(QStringLiteral("Stil aplicatie:"), this);
    styleLabel->setObjectName(QStringLiteral("Label9"));
    grid->addWidget(styleLabel, 8, 0);
    grid->addWidget(styleFields_.style, 8, 1);
    const std::pair<const char*, QPlainTextEdit*> memos[] = {{"Caractere UNICODE", styleFields_.unicode},
                                                             {"Caractere ASCII", styleFields_.ascii}};
    // Rows 0 to 8 are taken, so the memos land in rows 9 and 10 as Label10 and Label11, and the
    // check boxes follow in rows 11 and 12.
    int row = 9;
    for (const auto& [caption, memo] : memos) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        grid->addWidget(label, row, 0);
        grid->addWidget(memo, row++, 1);
    }
    forceSsl_ = new QCheckBox(QString::fromUtf8("Forțare utilizare port HTTPS"), this);
    forceSsl_->setObjectName(QStringLiteral("CheckBox1"));
    ownCertificate_ = new QCheckBox(QStringLiteral("Utilizeaza certificat WEB propriu"), this);
    ownCertificate_->setObjectName(QStringLiteral("CheckBox2"));
    grid->addWidget(forceSsl_, row++, 1);
    grid->addWidget(ownCertificate_, row++, 1);

    // The save handler returns bool and does not fit this pointer type, so its entry is null and
    // the loop connects a lambda that drops the result.
    const std::pair<const char*, void (TOptiuni::*)()> buttons[] = {
        {"Salvează", nullptr},
        {"Renunță", &TOptiuni::AdvSmoothButton2Click},
        {"Inițializare", &TOptiuni::AdvSmoothButton3Click},
        {"Programare stil interfață", &TOptiuni::AdvSmoothButton4Click},
    };
    std::array<QWidget*, 4> buttonRow{};
    int k = 0;
    for (const auto& [caption, handler] : buttons) {
        auto* b = smoothButton(QStringLiteral("AdvSmoothButton%1").arg(k + 1), QString::fromUtf8(caption), this);
        if (handler)
            connect(b, &QPushButton::clicked, this, handler);
        else
            connect(b, &QPushButton::clicked, this, [this] { AdvSmoothButton1Click(); });
        buttonRow[size_t(k++)] = b;
    }
    layOutWithButtons(grid, {buttonRow[0], buttonRow[1], buttonRow[2], buttonRow[3]});
}

QLabel* TOptiuni::labelOf(QWidget* field) const { return labels_.value(field, nullptr); }

void TOptiuni::showEvent(QShowEvent* event)
{
    FormShow();
    DesktopDialog::showEvent(event);
}

// The two web ports are read as integers and the other edits as strings, matching the types used
// when saving. The fallback values equal those in AdvSmoothButton3Click, so change both together.
void TOptiuni::FormShow()
{
    DesktopState& s = state();
    Edit(1)->setText(QString::number(s.GetParam_Integer(kHttpPort, 8080)));
    Edit(2)->setText(QString::number(s.GetParam_Integer(kHttpsPort, 8090)));
    Edit(3)->setText(s.GetParam_String(kSmsPort, QStringLiteral("3000")));
    // The stored password is never shown; an untouched box keeps it.
    Edit(4)->clear();
    // Showing or cancelling the form thus forgets an earlier press of the defaults button.
    clearCertificate_ = false;
    Edit(5)->setText(s.GetParam_String(kTrunk, QStringLiteral("0")));
    Edit(6)->setText(s.GetParam_String(QStringLiteral("extensions length number"), QStringLiteral("6")));
    Edit(7)->setText(s.GetParam_String(kPbxPort, QStringLiteral("9000")));
    Edit(8)->setText(s.GetParam_String(kClientsPort, QStringLiteral("9090")));
    styleFields_.load(s);
    forceSsl_->setChecked(s.GetParam_Boolean(kForceSsl, false));
    ownCertificate_->setChecked(s.GetParam_Boolean(kOwnCertificate, false));
}

bool TOptiuni::AdvSmoothButton1Click()
{
    // A blank web port becomes 0, which passes the port check. The other three ports get no such
    // filling, so a blank one is refused.
    for (int k : {1, 2}) {
        if (Edit(k)->text().trimmed().isEmpty())
            Edit(k)->setText(QStringLiteral("0"));
    }
    // Every field is checked before anything is written.
    for (int k = 1; k <= 8; ++k) {
        QLineEdit* e = Edit(k);
        const QString t = e->text();
        // Ports go through isPort, the password box accepts any text, and the trunk code and
        // extension length may hold digits only or be empty: "12a" is refused, "" passes.
        const bool ok = kEdits[k - 1].port ? isPort(t) : k == 4 || !t.contains(QRegularExpression(QStringLiteral("[^0-9]")));
        if (!ok) {
            const int why = kEdits[k - 1].port ? msg::kPortRange : msg::kDigitsOnly;
            showPlainMessage(this, QMessageBox::Warning, windowTitle(),
                             refusalText(labelOf(e)->text(), state().Mesaje[why]));
            // The first refused field gets the focus and ends the save; later ones are not
            // examined.
            e->setFocus();
            return false;
        }
    }
    DesktopState& s = state();
    using Setting = SettingsStore::Setting;
    std::vector<Setting> settings = {
        Setting::string(kSmsPort, Edit(3)->text()),
        Setting::string(kTrunk, Edit(5)->text()),
        Setting::string(kExtensionLength, Edit(6)->text()),
        Setting::string(kPbxPort, Edit(7)->text()),
        Setting::string(kClientsPort, Edit(8)->text()),
        Setting::integer(kHttpPort, Edit(1)->text().toInt()),
        Setting::integer(kHttpsPort, Edit(2)->text().toInt()),
        Setting::boolean(kForceSsl, forceSsl_->isChecked()),
        Setting::boolean(kOwnCertificate, ownCertificate_->isChecked()),
    };
    for (const Setting& own : styleFields_.settings())
        settings.push_back(own);
    const QString typed = Edit(4)->text();
    // An empty box without the flag adds no certificate entry, so the stored one stays. After the
    // defaults button the same empty box is protected and saved as an empty password.
    if (!typed.isEmpty() || clearCertificate_) {
        const SecretBox* box = s.secrets();
        // Without the key the password cannot be stored, so the whole save stops here, before
        // SetParams, and the other fields are not written either.
        if (!box) {
            showPlainMessage(this, QMessageBox::Warning, windowTitle(),
                             refusalText(labelOf(Edit(4))->text(), s.Mesaje[msg::kKeyUnreadable]));
            return false;
        }
        settings.push_back(Setting::string(kCertificate, box->protect(typed)));
    }
    // On failure the dialog stays open and the characters in memory keep their old values.
    if (!s.settings().SetParams(settings))
        return false;
    s.UnicodeChars = styleFields_.unicodeChars();
    s.AsciiChars = styleFields_.asciiChars();
    accept();
    // Runs after the write, so the style just saved is the configured one.
    program().applyConfiguredStyle(true);
    return true;
}

void TOptiuni::AdvSmoothButton2Click()
{
    // Reloads the stored values first, so abandoned edits do not linger in the hidden form.
    FormShow();
    reject();
}

// Changes the form only; nothing is stored until the save button is pressed, and cancelling brings
// the stored values back.
void TOptiuni::AdvSmoothButton3Click()
{
    const char* const defaults[8] = {"8080", "8090", "3000", "", "0", "6", "9000", "9090"};
    for (int k = 1; k <= 8; ++k)
        Edit(k)->setText(QLatin1String(defaults[k - 1]));
    clearCertificate_ = true;
    styleFields_.setDefaults();
    forceSsl_->setChecked(false);
    ownCertificate_->setChecked(false);
}

void TOptiuni::AdvSmoothButton4Click() { showStyleSchedule(program()); }

void TOptiuni::Culoriform()
{
    // The base class colours the dialog first; the style box then gets the label colour on top, so
    // the order matters.
    DesktopDialog::Culoriform();
    setTextColour(styleFields_.style, state().Culori.CuloareEticheta);
}

}  // namespace vandrel::desktop
