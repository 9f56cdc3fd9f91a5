#include "settings_fields.h"

namespace vandrel::pages {

namespace {

template <class Control, std::size_t N>
std::array<std::unique_ptr<Control>, N> numbered(webforms::Container& panel, int (*number)(int), const char* prefix)
{
    std::array<std::unique_ptr<Control>, N> out;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = std::make_unique<Control>(panel, QLatin1String(prefix) + QString::number(number(int(i))));
    return out;
}

}  // namespace

SettingsFields::SettingsFields(webforms::Container& panel, const QString& keyPageLabel)
    : IWLabelDSS1(panel, keyPageLabel + QLatin1Char('1'), QStringLiteral("1")),
      IWLabelDSS2(panel, keyPageLabel + QLatin1Char('2'), QStringLiteral("2")),
      IWLabelDSS3(panel, keyPageLabel + QLatin1Char('3'), QStringLiteral("3")),
      IWEditTel(numbered<webforms::Edit, 36>(panel, [](int i) { return i + 1; }, "IWEditTel")),
      TIWIPhoneOnOffButton(
          numbered<webforms::OnOffSwitch, 11>(panel, [](int i) { return i + 1; }, "TIWIPhoneOnOffButton")),
      // Switches 1..8 have IWLabel5..IWLabel12, switches 9..11 IWLabel14..IWLabel16.
      switchLabels(numbered<webforms::Label, 11>(panel, [](int i) { return i < 8 ? i + 5 : i + 6; }, "IWLabel")),
      IWEdit1(panel, QStringLiteral("IWEdit1"), QStringLiteral("1")),
      IWEdit2(panel, QStringLiteral("IWEdit2"), QStringLiteral("30")),
      IWLabel13(panel, QStringLiteral("IWLabel13")),
      IWEdit3(panel, QStringLiteral("IWEdit3"), QStringLiteral("50")),
      IWEdit4(panel, QStringLiteral("IWEdit4")),
      IWEdit5(panel, QStringLiteral("IWEdit5")),
      IWEdit6(panel, QStringLiteral("IWEdit6"))
{
    for (const auto& sw : TIWIPhoneOnOffButton)
        sw->setChecked(true);
    for (webforms::Edit* e : {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6})
        e->setMaxLength(32);
}

SettingsControls SettingsFields::settingsControls()
{
    SettingsControls c{};
    for (size_t i = 0; i < 36; ++i)
        c.keys[i] = IWEditTel[i].get();
    for (size_t i = 0; i < 11; ++i)
        c.switches[i] = TIWIPhoneOnOffButton[i].get();
    c.numbers = {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6};
    return c;
}

std::array<webforms::Control*, 11> SettingsFields::switchCaptions()
{
    std::array<webforms::Control*, 11> out{};
    for (size_t i = 0; i < 11; ++i)
        out[i] = switchLabels[i].get();
    return out;
}

void SettingsFields::BindSwitches(SettingsController& settings)
{
    for (int n = 7; n <= 11; ++n)
        TIWIPhoneOnOffButton[size_t(n - 1)]->onAsyncClick([&settings, n] { settings.SwitchToggled(n); });
}

void SettingsFields::FieldLabel(webforms::Label& l)
{
    l.font().bold = true;
    l.font().sizePt = 9;
}

int SettingsFields::LayOutSwitchRows(int left, int top, int width)
{
    constexpr int kSwitchWidth = 78;
    int y = top;
    // A switch row: caption left, switch right; an edit under it where it has one.
    auto row = [&](int sw, webforms::Edit* edit) {
        switchLabels[size_t(sw)]->setBounds(left, y + 6, width - kSwitchWidth - 12, 18);
        FieldLabel(*switchLabels[size_t(sw)]);
        TIWIPhoneOnOffButton[size_t(sw)]->setBounds(left + width - kSwitchWidth, y, kSwitchWidth, 28);
        y += 34;
        if (edit) {
            edit->setBounds(left, y, width, 26);
            y += 34;
        }
    };
    for (int sw = 0; sw < 6; ++sw)
        row(sw, nullptr);
    row(6, &IWEdit1);
    row(7, &IWEdit2);
    IWLabel13.setBounds(left, y, width, 18);
    FieldLabel(IWLabel13);
    y += 20;
    IWEdit3.setBounds(left, y, width, 26);
    y += 40;
    row(8, &IWEdit4);
    row(9, &IWEdit5);
    row(10, &IWEdit6);
    return y;
}

}  // namespace vandrel::pages
