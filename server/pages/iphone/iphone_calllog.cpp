#include "iphone_calllog.h"

#include "iphone_family.h"
#include "shared/contained.h"
#include "shared/phone_frame.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::iphone {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 460;
constexpr int kMenuWidth = 41;
constexpr int kMenuHeight = 30;

const webforms::Color kBackground = webforms::Color::rgb(0xC5CCD4);

ActionPanelSettings panelSettings()
{
    ActionPanelSettings s;
    s.deskDialName = QStringLiteral("TIWAdvMessageDialog2");
    s.dialExtensionSlot = 71;
    s.layout.nameField = 200;
    return s;
}

}  // namespace

TIWiPhoneCallLog::TIWiPhoneCallLog(webforms::Session& session)
    : Form(session, QStringLiteral("TIWiPhoneCallLog")),
      TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1")),
      IWRegionLeft(*this, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      TIWIButtonMenu0(IWRegionLeft, QStringLiteral("TIWIButtonMenu0"), QStringLiteral(" ")),
      TIWIButtonMenu1(IWRegionLeft, QStringLiteral("TIWIButtonMenu1"), QStringLiteral(" ")),
      TIWIButtonMenu2(IWRegionLeft, QStringLiteral("TIWIButtonMenu2"), QStringLiteral(" ")),
      TIWIButtonMenu3(IWRegionLeft, QStringLiteral("TIWIButtonMenu3"), QStringLiteral(" ")),
      TIWIButtonMenu4(IWRegionLeft, QStringLiteral("TIWIButtonMenu4"), QStringLiteral(" ")),
      TIWIButtonMenu5(IWRegionLeft, QStringLiteral("TIWIButtonMenu5"), QStringLiteral(" ")),
      TIWIButtonMenu6(IWRegionLeft, QStringLiteral("TIWIButtonMenu6"), QStringLiteral(" ")),
      TIWIButtonMenu7(IWRegionLeft, QStringLiteral("TIWIButtonMenu7"), QStringLiteral(" ")),
      TIWIButtonMenu8(IWRegionLeft, QStringLiteral("TIWIButtonMenu8"), QStringLiteral(" ")),
      TIWIPhoneMenu1(IWRegionLeft, QStringLiteral("TIWIPhoneMenu1")),
      IWRegionRight(*this, QStringLiteral("IWRegionRight")),
      TIWIPhoneScrollRegion1(IWRegionRight, QStringLiteral("TIWIPhoneScrollRegion1")),
      TIWIPhoneButton2(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton2")),
      TIWIPhoneButton1(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton1")),
      IWLabel0(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel0")),
      IWLabel1(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel1")),
      IWLabel2(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel2")),
      IWLabel3(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel3")),
      IWLabel4(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel4")),
      IWLabel5(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel5")),
      IWLabel6(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel6")),
      IWLabel7(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel7")),
      IWLabel8(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel8")),
      IWLabel9(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel9")),
      IWLabel10(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel10")),
      IWLabel11(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel11")),
      IWLabel12(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel12")),
      IWLabel13(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel13")),
      IWLabel14(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel14")),
      IWLabel15(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel15")),
      IWLabel16(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel16")),
      IWLabel17(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel17")),
      IWLabel18(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel18")),
      IWLabel19(TIWIPhoneScrollRegion1, QStringLiteral("IWLabel19")),
      IWEdit0(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit0")),
      IWEdit1(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit1")),
      IWEdit2(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit2")),
      IWEdit3(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit3")),
      IWEdit4(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit4")),
      IWEdit5(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit5")),
      IWEdit6(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit6")),
      IWEdit7(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit7")),
      IWEdit8(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit8")),
      IWEdit9(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit9")),
      IWEdit10(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit10")),
      IWEdit11(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit11")),
      IWEdit12(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit12")),
      IWEdit13(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit13")),
      IWEdit14(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit14")),
      IWEdit15(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit15")),
      IWEdit16(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit16")),
      IWEdit17(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit17")),
      IWEdit18(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit18")),
      IWEdit19(TIWIPhoneScrollRegion1, QStringLiteral("IWEdit19")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      details_(fieldLabels(), fieldEdits(), TIWIPhoneScrollRegion1),
      actions_(TIWIPhoneScrollRegion1, *this, details_, Family(),
               [this] { return callLog_.SelectedContact(); }, panelSettings()),
      callLog_(Family(),
               CallLogControls{IWRegionLeft, IWRegionRight, TIWIPhoneList1, menuButtons(), TIWIPhoneButton1,
                               TIWIPhoneButton2, TIWAdvMessageDialog1},
               details_, actions_)
{
    setDesign(webforms::Design::Phone);
    setBackground(kBackground);
    setWidth(kWidth);
    setHeight(kHeight);
    setViewport(QStringLiteral("width=%1").arg(kWidth));
    setExtraHeader(PhoneStyleHeader() + ContactDetails::FocusStyle());
    setTitle(QStringLiteral("Istoric"));
    TIWIPhoneStyle1.setHideAddressBar(true);
    TIWIPhoneStyle1.setFullScreen(false);
    details_.setActions(&actions_);
    details_.PregatireDate(2);
    layOut();
    bindEvents();
}

std::array<webforms::Edit*, 20> TIWiPhoneCallLog::fieldEdits()
{
    return {&IWEdit0,  &IWEdit1,  &IWEdit2,  &IWEdit3,  &IWEdit4,  &IWEdit5,  &IWEdit6,
            &IWEdit7,  &IWEdit8,  &IWEdit9,  &IWEdit10, &IWEdit11, &IWEdit12, &IWEdit13,
            &IWEdit14, &IWEdit15, &IWEdit16, &IWEdit17, &IWEdit18, &IWEdit19};
}

std::array<webforms::Label*, 20> TIWiPhoneCallLog::fieldLabels()
{
    return {&IWLabel0,  &IWLabel1,  &IWLabel2,  &IWLabel3,  &IWLabel4,  &IWLabel5,  &IWLabel6,
            &IWLabel7,  &IWLabel8,  &IWLabel9,  &IWLabel10, &IWLabel11, &IWLabel12, &IWLabel13,
            &IWLabel14, &IWLabel15, &IWLabel16, &IWLabel17, &IWLabel18, &IWLabel19};
}

void TIWiPhoneCallLog::layOut()
{
    // Left region: the list fills it, the round buttons float over it.
    IWRegionLeft.setBounds(0, 0, kWidth, kHeight);
    TIWIPhoneList1.setAlign(webforms::Align::Client);
    TIWIPhoneList1.setItemHeight(85);
    TIWIPhoneList1.font().bold = true;
    TIWIPhoneList1.font().sizePt = 17;
    TIWIPhoneList1.font().color = webforms::Color::rgb(0x222222);
    TIWIPhoneList1.setNotesColor(webforms::Color::rgb(0x888888));
    TIWIPhoneMenu1.setAlign(webforms::Align::Bottom);
    TIWIPhoneMenu1.setHorizontal(true);

    const int right = kWidth - kMenuWidth - 3;
    const int left = 3;
    const int bottom = kHeight - kMenuHeight - 40;
    const struct {
        webforms::Button* button;
        int x, y;
    } places[] = {{&TIWIButtonMenu0, right, bottom},  {&TIWIButtonMenu1, right, 40}, {&TIWIButtonMenu2, right, 75},
                  {&TIWIButtonMenu3, right, 110},     {&TIWIButtonMenu4, right, 145}, {&TIWIButtonMenu5, left, 40},
                  {&TIWIButtonMenu6, left, 75},       {&TIWIButtonMenu7, left, 110}, {&TIWIButtonMenu8, left, 145}};
    for (const auto& p : places) {
        p.button->setBounds(p.x, p.y, kMenuWidth, kMenuHeight);
        p.button->setStyle(webforms::Button::Style::Round);
        p.button->setZIndex(2);
    }

    // Right region: back and recall over the contact's fields.
    IWRegionRight.setBounds(0, 0, kWidth, kHeight);
    IWRegionRight.setVisible(false);
    TIWIPhoneScrollRegion1.setAlign(webforms::Align::Client);
    TIWIPhoneButton2.setBounds(6, 6, 110, 30);
    TIWIPhoneButton2.setStyle(webforms::Button::Style::Back);
    TIWIPhoneButton1.setBounds(kWidth - 106, 6, 100, 30);
    const std::array<webforms::Label*, 20> labels = fieldLabels();
    const std::array<webforms::Edit*, 20> edits = fieldEdits();
    for (int k = 0; k < 20; ++k) {
        labels[size_t(k)]->setBounds(10, 48 + k * 52, 300, 16);
        labels[size_t(k)]->font().bold = true;
        labels[size_t(k)]->font().sizePt = 9;
        edits[size_t(k)]->setBounds(10, 64 + k * 52, 300, 30);
    }
}

void TIWiPhoneCallLog::bindEvents()
{
    TIWIButtonMenu0.onAsyncClick([this] { callLog_.ToggleMenu(); });
    const std::pair<webforms::Button*, int> lists[] = {{&TIWIButtonMenu1, 1}, {&TIWIButtonMenu2, 2},
                                                       {&TIWIButtonMenu3, 3}, {&TIWIButtonMenu5, 4},
                                                       {&TIWIButtonMenu6, 5}, {&TIWIButtonMenu7, 6}};
    for (const auto& [button, list] : lists)
        button->onClick([this, list = list] { callLog_.ShowList(list); });
    TIWIButtonMenu4.onClick([this] { callLog_.Close(); });
    TIWIButtonMenu8.onClick([this] { callLog_.AskClear(); });
    TIWAdvMessageDialog1.onButtonClick(
        [this](const webforms::DialogButtonClick& c) { callLog_.ClearDialogButton(c.buttonIndex); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { callLog_.EntryClick(index); });
    TIWIPhoneButton2.onAsyncClick([this] { callLog_.Back(); });
    TIWIPhoneButton1.onAsyncClick([this] { callLog_.Recall(); });
}

void TIWiPhoneCallLog::IWAppFormCreate()
{
    if (!core::StartPageCreate(10))
        return;
    Contained([this] { callLog_.Create(); });
    TIWIPhoneStyle1.setHomeScreenIcon(QStringLiteral("/Files/icon_desktop.png"));
}

void TIWiPhoneCallLog::IWAppFormRender()
{
    setTitle(QStringLiteral("Istoric"));
    callLog_.Render();
}

}  // namespace vandrel::pages::iphone
