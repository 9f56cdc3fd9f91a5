#include "smartphone_settings.h"

#include "smartphone_family.h"
#include "smartphone_setup.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr int kRegionHeight = 1336;
constexpr int kMenuHeight = 48;

template <class T, size_t N>
std::array<std::unique_ptr<T>, N> numbered(webforms::Container& parent, const char* name)
{
    std::array<std::unique_ptr<T>, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = std::make_unique<T>(parent, QLatin1String(name) + QString::number(i + 1));
    return out;
}

}  // namespace

TIWSmartPhoneSettings::TIWSmartPhoneSettings(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneSettings"), kRegionHeight, false),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Interior")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2"), QString::fromUtf8("Etichetă")),
      IWLabelDSS1(IWRegion1, QStringLiteral("IWLabelDSS1"), QStringLiteral("1")),
      IWLabelDSS2(IWRegion1, QStringLiteral("IWLabelDSS2"), QStringLiteral("2")),
      IWLabelDSS3(IWRegion1, QStringLiteral("IWLabelDSS3"), QStringLiteral("3")),
      IWEditTel(numbered<webforms::Edit, 36>(IWRegion1, "IWEditTel")),
      IWCheckBox(numbered<webforms::CheckBox, 11>(IWRegion1, "IWCheckBox")),
      IWEdit1(IWRegion1, QStringLiteral("IWEdit1"), QStringLiteral("1")),
      IWEdit2(IWRegion1, QStringLiteral("IWEdit2"), QStringLiteral("30")),
      IWLabel3(IWRegion1, QStringLiteral("IWLabel3")),
      IWEdit3(IWRegion1, QStringLiteral("IWEdit3"), QStringLiteral("50")),
      IWEdit4(IWRegion1, QStringLiteral("IWEdit4")),
      IWEdit5(IWRegion1, QStringLiteral("IWEdit5")),
      IWEdit6(IWRegion1, QStringLiteral("IWEdit6")),
      TIWIPhoneMenu1(IWRegion1, QStringLiteral("TIWIPhoneMenu1")),
      settings_(Family(), controls(), SettingsBehaviour{.saveAppliesTimeout = false})
{
    setTitle(SettingsTitle());
    layOut();
    for (int n = 7; n <= 11; ++n)
        IWCheckBox[size_t(n - 1)]->onAsyncClick([this, n] { settings_.SwitchToggled(n); });
    TIWIPhoneMenu1.onItemClick([this](int index) {
        switch (index) {
        case 0: show<TIWSmartPhoneSetup>(); break;
        case 1: Contained([this] { settings_.Save(); }); break;
        case 2: Contained([this] { settings_.Close(); }); break;
        default: break;
        }
    });
}

SettingsControls TIWSmartPhoneSettings::controls()
{
    SettingsControls c{};
    for (size_t i = 0; i < 36; ++i)
        c.keys[i] = IWEditTel[i].get();
    for (size_t i = 0; i < 11; ++i)
        c.switches[i] = IWCheckBox[i].get();
    c.numbers = {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6};
    return c;
}

void TIWSmartPhoneSettings::layOut()
{
    IWLabel1.setBounds(77, 53, 69, 18);
    IWLabel2.setBounds(152, 53, 117, 18);
    for (webforms::Label* l : {&IWLabel1, &IWLabel2})
        l->font().bold = true;
    const int pageTops[] = {78, 257, 438};
    webforms::Label* pages[] = {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    const int pageLabelTops[] = {147, 324, 506};
    for (int p = 0; p < 3; ++p) {
        pages[p]->setBounds(51, pageLabelTops[p], 20, 24);
        pages[p]->font().bold = true;
        pages[p]->font().sizePt = 14;
        for (int i = 0; i < 6; ++i) {
            const size_t k = size_t(p * 6 + i);
            const int y = pageTops[p] + i * 27;
            IWEditTel[2 * k]->setBounds(77, y, 69, 21);
            IWEditTel[2 * k + 1]->setBounds(152, y, 117, 21);
        }
    }
    for (const auto& e : IWEditTel)
        e->setColor(webforms::Color::rgb(0xF5F5F5));

    for (size_t i = 0; i < 11; ++i)
        IWCheckBox[i]->setChecked(true);
    for (int i = 0; i < 6; ++i)
        IWCheckBox[size_t(i)]->setBounds(77, 640 + i * 40, 240, 22);
    // A check box over its edit: refresh, expiry, then the three forwards.
    const struct {
        webforms::CheckBox* box;
        int boxLeft;
        int boxTop;
        webforms::Edit* edit;
        int editTop;
    } pairs[] = {{IWCheckBox[6].get(), 77, 880, &IWEdit1, 907},  {IWCheckBox[7].get(), 77, 952, &IWEdit2, 979},
                 {IWCheckBox[8].get(), 72, 1083, &IWEdit4, 1110}, {IWCheckBox[9].get(), 72, 1149, &IWEdit5, 1176},
                 {IWCheckBox[10].get(), 72, 1213, &IWEdit6, 1240}};
    for (const auto& p : pairs) {
        p.box->setBounds(p.boxLeft, p.boxTop, 240, 22);
        p.edit->setBounds(77, p.editTop, 91, 21);
    }
    IWLabel3.setBounds(77, 1022, 240, 18);
    IWEdit3.setBounds(77, 1047, 91, 21);
    for (webforms::Edit* e : {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6}) {
        e->setColor(webforms::Color::rgb(0xF5F5F5));
        e->setMaxLength(32);
    }

    TIWIPhoneMenu1.setBounds(0, kRegionHeight - kMenuHeight, kClassicContentWidth, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 7;
}

void TIWSmartPhoneSettings::IWAppFormCreate()
{
    if (!core::StartPageCreate(5))
        return;
    core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        std::array<webforms::Control*, 11> switches{};
        for (size_t i = 0; i < 11; ++i)
            switches[i] = IWCheckBox[i].get();
        ShowSettingsCaptions(s, {IWLabelHeader, IWLabel1, IWLabel2, switches, IWLabel3});
    });
    const std::array<QString, 3> texts = SettingsMenuTexts(s);
    static const char* const kIcons[] = {"icon_setup.png", "icon_save.png", "icon_close24.png"};
    TIWIPhoneMenu1.clear();
    for (size_t i = 0; i < 3; ++i) {
        webforms::StaticMenuItem item;
        item.captionHtml = MenuItemHtml(Family().pictures + QLatin1String(kIcons[i]), texts[i]);
        TIWIPhoneMenu1.addItem(std::move(item));
    }
    TIWIPhoneMenu1.setSelectedIndex(1);
    Contained([this] { settings_.Parametri(); });
}

void TIWSmartPhoneSettings::IWAppFormRender()
{
    SetSlotTitle(*this, 1, SettingsTitle());
}

}  // namespace vandrel::pages::smartphone
