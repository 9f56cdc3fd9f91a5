/*
 * Edits the server address, port, NAT switch and style settings that the client keeps in its
 * settings store. FormShow fills the fields from the store whenever the dialog is shown, and the
 * user's changes stay in the fields until AdvSmoothButton1Click has checked them. That handler
 * writes everything in one call, closes the dialog and has the program apply the style. The logon
 * reads the address, port and NAT afresh at its next start, so nothing here touches a running
 * connection.
 */
#include "client_optiuni.h"

#include "desktop_state.h"
#include "plain_text.h"
#include "smooth_button.h"
#include "window_colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

namespace vandrel::client {

namespace {

// These are the keys Action1Execute reads in client_desktop_server.cpp. Renaming one only here
// would make the logon miss the saved value.
const QString kAddress = QStringLiteral("Server IP address");
const QString kPort = QStringLiteral("Port connection");
const QString kNat = QStringLiteral("NAT");

const QString kDefaultAddress = QStringLiteral("127.0.0.1");
const QString kDefaultPort = QStringLiteral("9090");

}  // namespace

TOptiuni::TOptiuni(desktop::DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("Optiuni"), QString::fromUtf8("Optiuni aplicație"), 120, parent),
      styleFields_(this)
{
    auto* grid = new QGridLayout;
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("Edit1"));
    port_ = new QLineEdit(this);
    port_->setObjectName(QStringLiteral("Edit2"));
    // Limits typing to digits but not to a range: an empty field or "70000" still passes, so the
    // save handler checks the number itself.
    port_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    const std::pair<const char*, QWidget*> rows[] = {{"Adresa IP server", address_},
                                                     {"Port conectare", port_},
                                                     {"Stil aplicație:", styleFields_.style},
                                                     {"Caractere UNICODE", styleFields_.unicode},
                                                     {"Caractere ASCII", styleFields_.ascii}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        // Rows count from 0 and labels from 1, giving Label1 for the address and Label2 for the
        // port. AdvSmoothButton1Click finds its captions by these names, so those two rows must
        // stay first.
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    nat_ = new QCheckBox(QStringLiteral("NAT"), this);
    nat_->setObjectName(QStringLiteral("CheckBox1"));
    // After five captioned rows, 0 to 4, row is 5, so the check box gets its own line under the
    // fields.
    grid->addWidget(nat_, row, 1);

    const std::pair<const char*, void (TOptiuni::*)()> buttons[] = {
        {"Salvează", &TOptiuni::AdvSmoothButton1Click},
        {"Renunță", &TOptiuni::AdvSmoothButton2Click},
        {"Inițializare", &TOptiuni::AdvSmoothButton3Click},
        {"Programare stil interfață", &TOptiuni::AdvSmoothButton4Click},
    };
    std::array<QWidget*, 4> buttonRow{};
    int k = 0;
    for (const auto& [caption, handler] : buttons) {
        auto* b = smoothButton(QStringLiteral("AdvSmoothButton%1").arg(k + 1), QString::fromUtf8(caption), this);
        // A click on a button leaves the focus in the field being edited.
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, handler);
        buttonRow[size_t(k++)] = b;
    }
    layOutWithButtons(grid, {buttonRow[0], buttonRow[1], buttonRow[2], buttonRow[3]});
}

void TOptiuni::showEvent(QShowEvent* event)
{
    // Filled before the base handles the event, so the stored values are in place when the dialog
    // appears.
    FormShow();
    DesktopDialog::showEvent(event);
}

void TOptiuni::FormShow()
{
    desktop::DesktopState& s = state();
    address_->setText(s.GetParam_String(kAddress, kDefaultAddress));
    port_->setText(s.GetParam_String(kPort, kDefaultPort));
    styleFields_.load(s);
    nat_->setChecked(s.GetParam_Boolean(kNat, false));
}

void TOptiuni::AdvSmoothButton1Click()
{
    // A client reaches no server at port 0, nor without an address.
    desktop::DesktopState& s = state();
    bool isNumber = false;
    // "", "0" and "65536" are refused, while "65535" passes. The parsed number is what gets saved,
    // so "0090" is stored as "90".
    const uint port = port_->text().trimmed().toUInt(&isNumber);
    const struct {
        QLineEdit* field;
        const char* caption;
        int why;
    } refusals[] = {
        {address_, "Label1", address_->text().trimmed().isEmpty() ? desktop::msg::kRequired : 0},
        {port_, "Label2", !isNumber || port == 0 || port > 65535 ? desktop::msg::kServerPortRange : 0},
    };
    // The first refusal shows its message, puts the focus in its field and ends the save, so the
    // address is reported before the port and nothing has been written yet. A why of 0 means the
    // field is fine.
    for (const auto& r : refusals) {
        if (r.why == 0)
            continue;
        const auto* caption = findChild<QLabel*>(QLatin1String(r.caption));
        desktop::showPlainMessage(this, QMessageBox::Warning, windowTitle(),
                                  desktop::refusalText(caption ? caption->text() : QString(), s.Mesaje[size_t(r.why)]));
        r.field->setFocus();
        return;
    }
    using Setting = SettingsStore::Setting;
    std::vector<Setting> settings = styleFields_.settings();
    settings.push_back(Setting::string(kAddress, address_->text().trimmed()));
    settings.push_back(Setting::string(kPort, QString::number(port)));
    settings.push_back(Setting::boolean(kNat, nat_->isChecked()));
    // All six or none.
    if (!s.settings().SetParams(settings))
        return;
    // Reached only when the store took the settings; after a failed write the dialog stays open
    // with the entries as typed.
    accept();
    program().applyConfiguredStyle(true);
}

void TOptiuni::AdvSmoothButton2Click()
{
    // Puts the stored values back, so abandoned edits do not linger in the fields.
    FormShow();
    reject();
}

// Changes the fields only. The defaults reach the store when the user saves, and cancelling brings
// the stored values back.
void TOptiuni::AdvSmoothButton3Click()
{
    address_->setText(kDefaultAddress);
    port_->setText(kDefaultPort);
    styleFields_.setDefaults();
    nat_->setChecked(false);
}

void TOptiuni::AdvSmoothButton4Click() { desktop::showStyleSchedule(program()); }

void TOptiuni::Culoriform()
{
    // The base colours the form first; the label colour is then set on the style field over that
    // result.
    DesktopDialog::Culoriform();
    desktop::setTextColour(styleFields_.style, state().Culori.CuloareEticheta);
}

}  // namespace vandrel::client
