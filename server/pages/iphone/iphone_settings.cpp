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

}  // namespace

TIWiPhoneSettings::TIWiPhoneSettings(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneSettings"),
                     PhoneFrame(kMenuTop + 64 + PhoneStyleForm::kFooterHeight + 20)),
      SettingsFields(IWRegion1),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Interior")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2"), QString::fromUtf8("Etichetă")),
      TIWIPhoneMenu1(IWRegion1, QStringLiteral("TIWIPhoneMenu1")),
      settings_(Family(), settingsControls())
{
    setTitle(SettingsTitle());
    layOut();
    BindSwitches(settings_);
    TIWIPhoneMenu1.onItemClick([this](int index) { TIWIPhoneMenu1ItemClick(index); });
}

void TIWiPhoneSettings::layOut()
{
    int y = kHeaderHeight + 10;
    IWLabel1.setBounds(40, y, 84, 18);
    IWLabel2.setBounds(132, y, 178, 18);
    FieldLabel(IWLabel1);
    FieldLabel(IWLabel2);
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

    y = LayOutSwitchRows(10, y, 300);

    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.setBounds(10, qMax(y + 10, kMenuTop), 300, 60);
}

void TIWiPhoneSettings::IWAppFormCreate()
{
    if (!core::StartPageCreate(5))
        return;
    core::TIWUserSession& s = *core::UserSession();
    ShowSettingsCaptions(s, {IWLabelHeader, IWLabel1, IWLabel2, switchCaptions(), IWLabel13});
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
