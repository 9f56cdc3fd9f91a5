#include "phonetext_settings.h"

#include "phonetext_family.h"
#include "phonetext_setup.h"

#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::phonetext {

namespace {

constexpr int kHeight = 1330;

template <class T, size_t N>
std::array<std::unique_ptr<T>, N> numbered(webforms::Container& parent, const char* name)
{
    std::array<std::unique_ptr<T>, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = std::make_unique<T>(parent, QLatin1String(name) + QString::number(i + 1));
    return out;
}

}  // namespace

TIWPhoneTextSettings::TIWPhoneTextSettings(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextSettings"), kTextPhoneWidth, kHeight),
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
      IWButton1(IWRegion1, QStringLiteral("IWButton1"), QStringLiteral("Setup")),
      IWButton2(IWRegion1, QStringLiteral("IWButton2"), QStringLiteral("Save")),
      IWButton3(IWRegion1, QStringLiteral("IWButton3"), QStringLiteral("Close")),
      settings_(Family(), controls(), SettingsBehaviour{.saveAppliesTimeout = true})
{
    setTitle(SettingsTitle());
    layOut();
    // Without script a box's click runs at the next post, before its event.
    for (int n = 7; n <= 11; ++n)
        IWCheckBox[size_t(n - 1)]->onAsyncClick([this, n] { settings_.SwitchToggled(n); });
    IWButton1.onClick([this] { show<TIWPhoneTextSetup>(); });
    IWButton2.onClick([this] { Contained([this] { settings_.Save(); }); });
    IWButton3.onClick([this] { Contained([this] { settings_.Close(); }); });
}

SettingsControls TIWPhoneTextSettings::controls()
{
    SettingsControls c{};
    for (size_t i = 0; i < 36; ++i)
        c.keys[i] = IWEditTel[i].get();
    for (size_t i = 0; i < 11; ++i)
        c.switches[i] = IWCheckBox[i].get();
    c.numbers = {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6};
    return c;
}

void TIWPhoneTextSettings::layOut()
{
    IWLabel1.setBounds(60, 10, 80, 18);
    IWLabel2.setBounds(150, 10, 150, 18);
    for (webforms::Label* l : {&IWLabel1, &IWLabel2})
        l->font().bold = true;
    webforms::Label* pages[] = {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    int y = 34;
    for (int p = 0; p < 3; ++p) {
        pages[p]->setBounds(30, y + 70, 20, 24);
        pages[p]->font().bold = true;
        pages[p]->font().sizePt = 14;
        for (int i = 0; i < 6; ++i, y += 27) {
            const size_t k = size_t(p * 6 + i);
            IWEditTel[2 * k]->setBounds(60, y, 80, 21);
            IWEditTel[2 * k + 1]->setBounds(150, y, 150, 21);
        }
        y += 12;
    }
    for (const auto& e : IWEditTel)
        e->setColor(webforms::Color::rgb(0xF5F5F5));

    for (const auto& box : IWCheckBox)
        box->setChecked(true);
    for (int i = 0; i < 6; ++i, y += 32)
        IWCheckBox[size_t(i)]->setBounds(30, y, 280, 22);
    // A check box over its edit: refresh, expiry, the list rows' label, then the three forwards.
    const std::pair<webforms::Control*, webforms::Edit*> pairs[] = {
        {IWCheckBox[6].get(), &IWEdit1}, {IWCheckBox[7].get(), &IWEdit2},  {&IWLabel3, &IWEdit3},
        {IWCheckBox[8].get(), &IWEdit4}, {IWCheckBox[9].get(), &IWEdit5}, {IWCheckBox[10].get(), &IWEdit6}};
    for (const auto& [caption, edit] : pairs) {
        caption->setBounds(30, y, 280, 22);
        edit->setBounds(30, y + 26, 120, 21);
        edit->setColor(webforms::Color::rgb(0xF5F5F5));
        edit->setMaxLength(32);
        y += 62;
    }
    const int third = 90;
    IWButton1.setBounds(30, y + 10, third, 30);
    IWButton2.setBounds(30 + third + 10, y + 10, third, 30);
    IWButton3.setBounds(30 + 2 * (third + 10), y + 10, third, 30);
}

void TIWPhoneTextSettings::IWAppFormCreate()
{
    if (!core::StartPageCreate(5))
        return;
    core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        std::array<webforms::Control*, 11> switches{};
        for (size_t i = 0; i < 11; ++i)
            switches[i] = IWCheckBox[i].get();
        ShowSettingsCaptions(s, {nullptr, IWLabel1, IWLabel2, switches, IWLabel3});
    });
    const std::array<QString, 3> texts = SettingsMenuTexts(s);
    webforms::Button* buttons[] = {&IWButton1, &IWButton2, &IWButton3};
    for (size_t i = 0; i < 3; ++i)
        SetCaption(*buttons[i], texts[i]);
    Contained([this] { settings_.Parametri(); });
}

void TIWPhoneTextSettings::IWAppFormRender()
{
    SetSlotTitle(*this, 1, SettingsTitle());
}

}  // namespace vandrel::pages::phonetext
