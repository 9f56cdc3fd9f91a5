#include "phonetext_settings.h"

#include "phonetext_family.h"
#include "phonetext_setup.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::phonetext {

namespace {

constexpr int kHeight = 1330;

}  // namespace

TIWPhoneTextSettings::TIWPhoneTextSettings(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextSettings"), kTextPhoneWidth, kHeight),
      ClassicSettingsFields(Family(), IWRegion1, QStringLiteral("IWLabel3"),
                            SettingsBehaviour{.saveAppliesTimeout = true}),
      IWButton1(IWRegion1, QStringLiteral("IWButton1"), QStringLiteral("Setup")),
      IWButton2(IWRegion1, QStringLiteral("IWButton2"), QStringLiteral("Save")),
      IWButton3(IWRegion1, QStringLiteral("IWButton3"), QStringLiteral("Close"))
{
    setTitle(SettingsTitle());
    layOut();
    IWButton1.onClick([this] { show<TIWPhoneTextSetup>(); });
    IWButton2.onClick([this] { Contained([this] { settings().Save(); }); });
    IWButton3.onClick([this] { Contained([this] { settings().Close(); }); });
    settings().SaveOnEnter(IWButton2, QStringLiteral("click"));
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

    for (int i = 0; i < 6; ++i, y += 32)
        IWCheckBox[size_t(i)]->setBounds(30, y, 280, 22);
    // A check box over its edit: refresh, expiry, the list rows' label, then the three forwards.
    const std::pair<webforms::Control*, webforms::Edit*> pairs[] = {
        {IWCheckBox[6].get(), &IWEdit1}, {IWCheckBox[7].get(), &IWEdit2},  {&IWLabel3, &IWEdit3},
        {IWCheckBox[8].get(), &IWEdit4}, {IWCheckBox[9].get(), &IWEdit5}, {IWCheckBox[10].get(), &IWEdit6}};
    for (const auto& [caption, edit] : pairs) {
        caption->setBounds(30, y, 280, 22);
        edit->setBounds(30, y + 26, 120, 21);
        y += 62;
    }
    const int third = 90;
    IWButton1.setBounds(30, y + 10, third, 30);
    IWButton2.setBounds(30 + third + 10, y + 10, third, 30);
    IWButton3.setBounds(30 + 2 * (third + 10), y + 10, third, 30);
}

void TIWPhoneTextSettings::IWAppFormCreate()
{
    if (!StartSettings(nullptr))
        return;
    const std::array<QString, 3> texts = SettingsMenuTexts(*core::UserSession());
    webforms::Button* buttons[] = {&IWButton1, &IWButton2, &IWButton3};
    for (size_t i = 0; i < 3; ++i)
        SetCaption(*buttons[i], texts[i]);
    Contained([this] { settings().Parametri(); });
}

}  // namespace vandrel::pages::phonetext
