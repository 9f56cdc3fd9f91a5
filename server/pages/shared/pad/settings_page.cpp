#include "settings_page.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages {

namespace {

constexpr int kMenuHeight = 48;
// The panel, centred in the body.
constexpr int kPanelWidth = 600;
constexpr int kPanelLeft = (PadStyleForm::kWidth - kPanelWidth) / 2;
constexpr int kSaveItem = 1;

}  // namespace

PadSettingsPage::PadSettingsPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                                 const PadSettingsLayout& layout)
    : PadStyleForm(session, className, family, false),
      PadScrollBody(*this, kMenuHeight),
      SettingsFields(TIWIPhoneScrollRegion1, layout.keyPageLabel),
      IWLabel1(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Interior")),
      IWLabel2(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel2"), QString::fromUtf8("Etichetă")),
      IWLabel3(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel3"), QStringLiteral("Interior")),
      IWLabel4(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel4"), QString::fromUtf8("Etichetă")),
      TIWIPhoneMenu1(*this, QStringLiteral("TIWIPhoneMenu1")),
      family_(family),
      settings_(family, settingsControls(), layout.behaviour)
{
    setTitle(SettingsTitle());
    layOut(layout);
    BindSwitches(settings_);
    TIWIPhoneMenu1.onItemClick([this](int index) { TIWIPhoneMenu1ItemClick(index); });
    settings_.SaveOnEnter(TIWIPhoneMenu1, QStringLiteral("item"), QString::number(kSaveItem));
}

void PadSettingsPage::layOut(const PadSettingsLayout& layout)
{
    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);

    // Keys 1 to 3 of a page in the left pair of columns, 4 to 6 in the right.
    const int ext = layout.extensionWidth;
    const int label = layout.labelWidth;
    const int pairLeft[] = {kPanelLeft + 40, kPanelLeft + 330};
    int y = 16;
    const std::pair<webforms::Label*, webforms::Label*> headings[] = {{&IWLabel1, &IWLabel2}, {&IWLabel3, &IWLabel4}};
    for (int c = 0; c < 2; ++c) {
        headings[c].first->setBounds(pairLeft[c], y, ext, 18);
        headings[c].second->setBounds(pairLeft[c] + ext + 8, y, label, 18);
        FieldLabel(*headings[c].first);
        FieldLabel(*headings[c].second);
    }
    y += 22;
    webforms::Label* pages[] = {&IWLabelDSS1, &IWLabelDSS2, &IWLabelDSS3};
    for (int p = 0; p < 3; ++p) {
        pages[p]->setBounds(kPanelLeft + 4, y + 27, 28, 24);
        pages[p]->font().bold = true;
        pages[p]->font().sizePt = 14;
        pages[p]->setTextAlign(webforms::TextAlign::Center);
        for (int i = 0; i < 6; ++i) {
            const size_t k = size_t(p * 6 + i);
            const int left = pairLeft[i / 3];
            const int top = y + (i % 3) * 27;
            IWEditTel[2 * k]->setBounds(left, top, ext, 24);
            IWEditTel[2 * k + 1]->setBounds(left + ext + 8, top, label, 24);
        }
        y += 3 * 27 + 14;
    }
    LayOutSwitchRows(kPanelLeft + 40, y + 10, kPanelWidth - 80);
}

void PadSettingsPage::IWAppFormCreate()
{
    if (!core::StartPageCreate(5))
        return;
    core::TIWUserSession& s = *core::UserSession();
    TIWIPhoneHeader1.setButtonVisible(webforms::PhoneHeader::Left, false);
    TIWIPhoneHeader1.setButtonVisible(webforms::PhoneHeader::Right, false);
    ShowSettingsCaptions(s, {&TIWIPhoneHeader1, IWLabel1, IWLabel2, switchCaptions(), IWLabel13});
    SetCaption(IWLabel3, CaptionOf(IWLabel1));
    SetCaption(IWLabel4, CaptionOf(IWLabel2));
    const std::array<QString, 3> texts = SettingsMenuTexts(s);
    static const char* const kIcons[] = {"icon_setup.png", "icon_save.png", "icon_close24.png"};
    std::vector<webforms::PhoneMenuItem> items;
    for (int i = 0; i < 3; ++i)
        items.push_back({texts[size_t(i)], family_.pictures + QLatin1String(kIcons[i]), {}, false});
    TIWIPhoneMenu1.setItems(std::move(items));
    TIWIPhoneMenu1.setSelectedIndex(kSaveItem);
    Contained([this] { settings_.Parametri(); });
    ShowDeviceName();
}

void PadSettingsPage::IWAppFormRender()
{
    SetSlotTitle(*this, 1, SettingsTitle());
}

void PadSettingsPage::TIWIPhoneMenu1ItemClick(int index)
{
    // The save stays the item shown selected, whichever was tapped.
    TIWIPhoneMenu1.setSelectedIndex(kSaveItem);
    settings_.MenuClick(index, [this] { ShowSetup(); });
}

}  // namespace vandrel::pages
