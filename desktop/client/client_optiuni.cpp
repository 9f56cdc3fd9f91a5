#include "client_optiuni.h"

#include "desktop_state.h"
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

const QString kAddress = QStringLiteral("Server IP address");
const QString kPort = QStringLiteral("Port connection");
const QString kStyle = QStringLiteral("Style application");
const QString kUnicode = QStringLiteral("Unicode characters");
const QString kAscii = QStringLiteral("Ascii characters");
const QString kNat = QStringLiteral("NAT");

const QString kDefaultAddress = QStringLiteral("127.0.0.1");
const QString kDefaultPort = QStringLiteral("9090");
const QString kDefaultUnicode = QString::fromUtf8("ĂÂÎȘȚăâîșț");
const QString kDefaultAscii = QStringLiteral("AAISTaaist");

}  // namespace

TOptiuni::TOptiuni(desktop::DesktopProgram& program, QWidget* parent)
    : DesktopDialog(program, QStringLiteral("Optiuni"), QString::fromUtf8("Optiuni aplicație"), 120, parent)
{
    auto* grid = new QGridLayout;
    address_ = new QLineEdit(this);
    address_->setObjectName(QStringLiteral("Edit1"));
    port_ = new QLineEdit(this);
    port_->setObjectName(QStringLiteral("Edit2"));
    port_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    style_ = new QComboBox(this);
    style_->setObjectName(QStringLiteral("ComboBox1"));
    style_->addItems({QStringLiteral("Stil albastru"), QStringLiteral("Stil gri"), QStringLiteral("Stil negru")});
    unicode_ = new QPlainTextEdit(this);
    unicode_->setObjectName(QStringLiteral("Memo1"));
    ascii_ = new QPlainTextEdit(this);
    ascii_->setObjectName(QStringLiteral("Memo2"));
    for (QPlainTextEdit* memo : {unicode_, ascii_})
        memo->setFixedHeight(2 * memo->fontMetrics().lineSpacing() + 12);
    const std::pair<const char*, QWidget*> rows[] = {{"Adresa IP server", address_},
                                                     {"Port conectare", port_},
                                                     {"Stil aplicație:", style_},
                                                     {"Caractere UNICODE", unicode_},
                                                     {"Caractere ASCII", ascii_}};
    int row = 0;
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setObjectName(QStringLiteral("Label%1").arg(row + 1));
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row++, 1);
    }
    nat_ = new QCheckBox(QStringLiteral("NAT"), this);
    nat_->setObjectName(QStringLiteral("CheckBox1"));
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
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, handler);
        buttonRow[size_t(k++)] = b;
    }
    layOutWithButtons(grid, {buttonRow[0], buttonRow[1], buttonRow[2], buttonRow[3]});
}

void TOptiuni::showEvent(QShowEvent* event)
{
    FormShow();
    DesktopDialog::showEvent(event);
}

void TOptiuni::FormShow()
{
    desktop::DesktopState& s = state();
    address_->setText(s.GetParam_String(kAddress, kDefaultAddress));
    port_->setText(s.GetParam_String(kPort, kDefaultPort));
    style_->setCurrentIndex(s.GetParam_Integer(kStyle, 0));
    unicode_->setPlainText(s.GetParam_Memo(kUnicode, kDefaultUnicode));
    ascii_->setPlainText(s.GetParam_Memo(kAscii, kDefaultAscii));
    nat_->setChecked(s.GetParam_Boolean(kNat, false));
}

void TOptiuni::AdvSmoothButton1Click()
{
    using Setting = SettingsStore::Setting;
    // All six or none.
    if (!state().settings().SetParams({
            Setting::string(kAddress, address_->text()),
            Setting::string(kPort, port_->text()),
            Setting::integer(kStyle, qMax(0, style_->currentIndex())),
            Setting::memo(kUnicode, unicode_->toPlainText()),
            Setting::memo(kAscii, ascii_->toPlainText()),
            Setting::boolean(kNat, nat_->isChecked()),
        }))
        return;
    accept();
    program().applyConfiguredStyle(true);
}

void TOptiuni::AdvSmoothButton2Click()
{
    FormShow();
    reject();
}

void TOptiuni::AdvSmoothButton3Click()
{
    address_->setText(kDefaultAddress);
    port_->setText(kDefaultPort);
    style_->setCurrentIndex(0);
    unicode_->setPlainText(kDefaultUnicode);
    ascii_->setPlainText(kDefaultAscii);
    nat_->setChecked(false);
}

void TOptiuni::AdvSmoothButton4Click()
{
    desktop::DesktopForm* form = program().window(QStringLiteral("StilAplicatie"));
    if (auto* dialog = form ? qobject_cast<QDialog*>(form->widget()) : nullptr)
        dialog->exec();
}

void TOptiuni::Culoriform()
{
    DesktopDialog::Culoriform();
    desktop::setTextColour(style_, state().Culori.CuloareEticheta);
}

}  // namespace vandrel::client
