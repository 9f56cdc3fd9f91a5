#include "iphone_settings.h"

#include "iphone_family.h"
#include "iphone_setup.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/html.h"

namespace vandrel::pages::iphone {

namespace {

constexpr int kMenuTop = 1236;

void fieldLabel(webforms::Label& l)
{
    l.font().bold = true;
    l.font().sizePt = 9;
}

}  // namespace

std::array<std::unique_ptr<webforms::Edit>, 36> TIWiPhoneSettings::makeKeys(webforms::Container& parent)
{
    std::array<std::unique_ptr<webforms::Edit>, 36> out;
    for (int i = 0; i < 36; ++i)
        out[size_t(i)] = std::make_unique<webforms::Edit>(parent, QStringLiteral("IWEditTel%1").arg(i + 1));
    return out;
}

std::array<std::unique_ptr<webforms::OnOffSwitch>, 11> TIWiPhoneSettings::makeSwitches(webforms::Container& parent)
{
    std::array<std::unique_ptr<webforms::OnOffSwitch>, 11> out;
    for (int i = 0; i < 11; ++i) {
        out[size_t(i)] =
            std::make_unique<webforms::OnOffSwitch>(parent, QStringLiteral("TIWIPhoneOnOffButton%1").arg(i + 1));
        out[size_t(i)]->setChecked(true);
    }
    return out;
}

std::array<std::unique_ptr<webforms::Label>, 11> TIWiPhoneSettings::makeSwitchLabels(webforms::Container& parent)
{
    // Switches 1..8 have IWLabel5..IWLabel12, switches 9..11 IWLabel14..IWLabel16.
    std::array<std::unique_ptr<webforms::Label>, 11> out;
    for (int i = 0; i < 11; ++i)
        out[size_t(i)] =
            std::make_unique<webforms::Label>(parent, QStringLiteral("IWLabel%1").arg(i < 8 ? i + 5 : i + 6));
    return out;
}

TIWiPhoneSettings::TIWiPhoneSettings(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneSettings"),
                     PhoneFrame(kMenuTop + 64 + PhoneStyleForm::kFooterHeight + 20)),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Interior")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2"), QString::fromUtf8("Etichetă")),
      IWLabelDSS1(IWRegion1, QStringLiteral("IWLabelDSS1"), QStringLiteral("1")),
      IWLabelDSS2(IWRegion1, QStringLiteral("IWLabelDSS2"), QStringLiteral("2")),
      IWLabelDSS3(IWRegion1, QStringLiteral("IWLabelDSS3"), QStringLiteral("3")),
      IWEdit1(IWRegion1, QStringLiteral("IWEdit1"), QStringLiteral("1")),
      IWEdit2(IWRegion1, QStringLiteral("IWEdit2"), QStringLiteral("30")),
      IWLabel13(IWRegion1, QStringLiteral("IWLabel13")),
      IWEdit3(IWRegion1, QStringLiteral("IWEdit3"), QStringLiteral("50")),
      IWEdit4(IWRegion1, QStringLiteral("IWEdit4")),
      IWEdit5(IWRegion1, QStringLiteral("IWEdit5")),
      IWEdit6(IWRegion1, QStringLiteral("IWEdit6")),
      TIWIPhoneMenu1(IWRegion1, QStringLiteral("TIWIPhoneMenu1")),
      settings_(Family(), controls())
{
    setTitle(SettingsTitle());
    layOut();
    for (int n = 7; n <= 11; ++n)
        TIWIPhoneOnOffButton[size_t(n - 1)]->onAsyncClick([this, n] { settings_.SwitchToggled(n); });
    TIWIPhoneMenu1.onItemClick([this](int index) { TIWIPhoneMenu1ItemClick(index); });
}

SettingsControls TIWiPhoneSettings::controls()
{
    SettingsControls c{};
    for (size_t i = 0; i < 36; ++i)
        c.keys[i] = IWEditTel[i].get();
    for (size_t i = 0; i < 11; ++i)
        c.switches[i] = TIWIPhoneOnOffButton[i].get();
    c.numbers = {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6};
    return c;
}

void TIWiPhoneSettings::layOut()
{
    int y = kHeaderHeight + 10;
    IWLabel1.setBounds(40, y, 84, 18);
    IWLabel2.setBounds(132, y, 178, 18);
    fieldLabel(IWLabel1);
    fieldLabel(IWLabel2);
    y += 22;
    webforms::Label* pages[] = {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    for (int p = 0; p < 3; ++p) {
        pages[p]->setBounds(6, y + 2 * 27 + 14, 28, 24);
        pages[p]->font().bold = true;
        pages[p]->font().sizePt = 14;
        pages[p]->setTextAlign(webforms::TextAlign::Center);
        for (int i = 0; i < 6; ++i) {
            const size_t k = size_t(p * 6 + i);
            IWEditTel[2 * k]->setBounds(40, y, 84, 24);
            IWEditTel[2 * k + 1]->setBounds(132, y, 178, 24);
            y += 27;
        }
        y += 12;
    }

    // A switch row: caption left, switch right; an edit under it where it has one.
    auto row = [&](int sw, webforms::Edit* edit) {
        switchLabels[size_t(sw)]->setBounds(10, y + 6, 210, 18);
        fieldLabel(*switchLabels[size_t(sw)]);
        TIWIPhoneOnOffButton[size_t(sw)]->setBounds(232, y, 78, 28);
        y += 34;
        if (edit) {
            edit->setBounds(10, y, 300, 26);
            y += 34;
        }
    };
    for (int sw = 0; sw < 6; ++sw)
        row(sw, nullptr);
    row(6, &IWEdit1);
    row(7, &IWEdit2);
    IWLabel13.setBounds(10, y, 300, 18);
    fieldLabel(IWLabel13);
    y += 20;
    IWEdit3.setBounds(10, y, 300, 26);
    y += 40;
    row(8, &IWEdit4);
    row(9, &IWEdit5);
    row(10, &IWEdit6);

    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.setBounds(10, qMax(y + 10, kMenuTop), 300, 60);
    for (webforms::Edit* e : {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6})
        e->setMaxLength(32);
}

void TIWiPhoneSettings::IWAppFormCreate()
{
    if (!core::StartPageCreate(5))
        return;
    core::TIWUserSession& s = *core::UserSession();
    std::array<webforms::Control*, 11> switches{};
    for (size_t i = 0; i < 11; ++i)
        switches[i] = switchLabels[i].get();
    ShowSettingsCaptions(s, {IWLabelHeader, IWLabel1, IWLabel2, switches, IWLabel13});
    const std::array<QString, 3> texts = SettingsMenuTexts(s);
    static const char* const kIcons[] = {"icon_setup.png", "icon_save.png", "icon_close24.png"};
    TIWIPhoneMenu1.clear();
    for (int i = 0; i < 3; ++i) {
        const QString icon = webforms::htmlEscape(Family().pictures + QLatin1String(kIcons[i]));
        TIWIPhoneMenu1.addItem({QStringLiteral("<img src=\"") + icon + QStringLiteral("\" /><br>") +
                                    TextHtml(texts[size_t(i)]),
                                false, QString()});
    }
    TIWIPhoneMenu1.setSelectedIndex(1);
    Contained([this] { settings_.Parametri(); });
}

void TIWiPhoneSettings::IWAppFormRender()
{
    SetSlotTitle(*this, 1, SettingsTitle());
}

void TIWiPhoneSettings::TIWIPhoneMenu1ItemClick(int index)
{
    TIWIPhoneMenu1.setSelectedIndex(1);
    switch (index) {
    case 0: show<TIWiPhoneSetup>(); break;
    case 1: Contained([this] { settings_.Save(); }); break;
    case 2: Contained([this] { settings_.Close(); }); break;
    default: break;
    }
}

}  // namespace vandrel::pages::iphone
