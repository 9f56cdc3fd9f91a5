#include "settings_page.h"

#include "shared/frames/classic_frame.h"
#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"

namespace vandrel::pages {

namespace {

template <class T, size_t N>
std::array<std::unique_ptr<T>, N> numbered(webforms::Container& parent, const char* name)
{
    std::array<std::unique_ptr<T>, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = std::make_unique<T>(parent, QLatin1String(name) + QString::number(i + 1));
    return out;
}

constexpr int kSaveItem = 1;

}  // namespace

ClassicSettingsFields::ClassicSettingsFields(const FamilyPolicy& family, webforms::Container& content,
                                             const QString& listRowsName, SettingsBehaviour behaviour)
    : IWLabel1(content, QStringLiteral("IWLabel1"), QStringLiteral("Interior")),
      IWLabel2(content, QStringLiteral("IWLabel2"), QString::fromUtf8("Etichetă")),
      IWLabelDSS1(content, QStringLiteral("IWLabelDSS1"), QStringLiteral("1")),
      IWLabelDSS2(content, QStringLiteral("IWLabelDSS2"), QStringLiteral("2")),
      IWLabelDSS3(content, QStringLiteral("IWLabelDSS3"), QStringLiteral("3")),
      IWEditTel(numbered<webforms::Edit, 36>(content, "IWEditTel")),
      IWCheckBox(numbered<webforms::CheckBox, 11>(content, "IWCheckBox")),
      IWEdit1(content, QStringLiteral("IWEdit1"), QStringLiteral("1")),
      IWEdit2(content, QStringLiteral("IWEdit2"), QStringLiteral("30")),
      listRowsLabel(content, listRowsName),
      IWEdit3(content, QStringLiteral("IWEdit3"), QStringLiteral("50")),
      IWEdit4(content, QStringLiteral("IWEdit4")),
      IWEdit5(content, QStringLiteral("IWEdit5")),
      IWEdit6(content, QStringLiteral("IWEdit6")),
      settings_(family, controls(), behaviour)
{
    // Every box is ticked in the design.
    for (const auto& box : IWCheckBox)
        box->setChecked(true);
    for (const auto& e : IWEditTel)
        e->setColor(webforms::Color::rgb(0xF5F5F5));
    for (webforms::Edit* e : {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6}) {
        e->setColor(webforms::Color::rgb(0xF5F5F5));
        e->setMaxLength(32);
    }
    // Without script a box's click runs at the next post, before its event.
    for (int n = 7; n <= 11; ++n)
        IWCheckBox[size_t(n - 1)]->onAsyncClick([this, n] { settings_.SwitchToggled(n); });
}

SettingsControls ClassicSettingsFields::controls()
{
    SettingsControls c{};
    for (size_t i = 0; i < 36; ++i)
        c.keys[i] = IWEditTel[i].get();
    for (size_t i = 0; i < 11; ++i)
        c.switches[i] = IWCheckBox[i].get();
    c.numbers = {&IWEdit1, &IWEdit2, &IWEdit3, &IWEdit4, &IWEdit5, &IWEdit6};
    return c;
}

bool ClassicSettingsFields::StartSettings(webforms::Control* header)
{
    if (!core::StartPageCreate(5))
        return false;
    core::TIWUserSession& s = *core::UserSession();
    Contained([&] {
        std::array<webforms::Control*, 11> boxes{};
        for (size_t i = 0; i < 11; ++i)
            boxes[i] = IWCheckBox[i].get();
        ShowSettingsCaptions(s, {header, IWLabel1, IWLabel2, boxes, listRowsLabel});
    });
    return true;
}

void ClassicSettingsFields::RenderSettings(webforms::Form& form)
{
    SetSlotTitle(form, 1, SettingsTitle());
}

ClassicSettingsPage::ClassicSettingsPage(const FamilyPolicy& family, webforms::Container& content,
                                         webforms::Container& menuParent, const QString& listRowsName,
                                         std::function<void()> openSetup)
    : ClassicSettingsFields(family, content, listRowsName, SettingsBehaviour{.saveAppliesTimeout = false}),
      TIWIPhoneMenu1(menuParent, QStringLiteral("TIWIPhoneMenu1")),
      openSetup_(std::move(openSetup))
{
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.onItemClick([this](int index) { MenuClick(index); });
    settings().SaveOnEnter(TIWIPhoneMenu1, QStringLiteral("item"), QString::number(kSaveItem));
}

bool ClassicSettingsPage::CreateSettings(webforms::Control& header, const QString& menuPictures)
{
    if (!StartSettings(&header))
        return false;
    const std::array<QString, 3> texts = SettingsMenuTexts(*core::UserSession());
    static const char* const kIcons[] = {"icon_setup.png", "icon_save.png", "icon_close24.png"};
    TIWIPhoneMenu1.clear();
    for (size_t i = 0; i < 3; ++i) {
        webforms::StaticMenuItem item;
        item.captionHtml = MenuItemHtml(menuPictures + QLatin1String(kIcons[i]), texts[i]);
        TIWIPhoneMenu1.addItem(std::move(item));
    }
    TIWIPhoneMenu1.setSelectedIndex(kSaveItem);
    Contained([this] { settings().Parametri(); });
    return true;
}

void ClassicSettingsPage::MenuClick(int index)
{
    switch (index) {
    case 0: openSetup_(); break;
    case 1: Contained([this] { settings().Save(); }); break;
    case 2: Contained([this] { settings().Close(); }); break;
    default: break;
    }
}

}  // namespace vandrel::pages
