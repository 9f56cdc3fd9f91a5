#include "smartphone_settings.h"

#include "smartphone_family.h"
#include "smartphone_setup.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr int kRegionHeight = 1336;
constexpr int kMenuHeight = 48;

}  // namespace

TIWSmartPhoneSettings::TIWSmartPhoneSettings(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneSettings"), kRegionHeight, false),
      ClassicSettingsPage(Family(), IWRegion1, IWRegion1, QStringLiteral("IWLabel3"),
                          [this] { show<TIWSmartPhoneSetup>(); })
{
    setTitle(SettingsTitle());
    layOut();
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

    TIWIPhoneMenu1.setBounds(0, kRegionHeight - kMenuHeight, kClassicContentWidth, kMenuHeight);
    TIWIPhoneMenu1.font().sizePt = 7;
}

void TIWSmartPhoneSettings::IWAppFormCreate()
{
    CreateSettings(IWLabelHeader, Family().pictures);
}

}  // namespace vandrel::pages::smartphone
