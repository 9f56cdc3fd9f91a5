#include "iphone_calllog.h"

#include "iphone_family.h"
#include "shared/contained.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::iphone {

namespace {

ActionPanelSettings panelSettings()
{
    ActionPanelSettings s = CallLogPanelSettings(Family());
    s.layout.nameField = 200;
    return s;
}

}  // namespace

TIWiPhoneCallLog::TIWiPhoneCallLog(webforms::Session& session)
    : PhoneRegionForm(session, QStringLiteral("TIWiPhoneCallLog"), PhoneStyleHeader() + ContactDetails::FocusStyle()),
      IWRegionLeft(*this, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      TIWIPhoneMenu1(IWRegionLeft, QStringLiteral("TIWIPhoneMenu1")),
      IWRegionRight(*this, QStringLiteral("IWRegionRight")),
      TIWIPhoneScrollRegion1(IWRegionRight, QStringLiteral("TIWIPhoneScrollRegion1")),
      TIWIPhoneButton2(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton2")),
      TIWIPhoneButton1(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      details_(fields, TIWIPhoneScrollRegion1),
      actions_(TIWIPhoneScrollRegion1, *this, details_, Family(),
               [this] { return callLog_.SelectedContact(); }, panelSettings()),
      view_(Family(), PhoneCallLogControls{IWRegionLeft, IWRegionRight, TIWIPhoneList1, menuButtons()}),
      callLog_(Family(), CallLogControls{TIWIPhoneButton1, &TIWIPhoneButton2, TIWAdvMessageDialog1}, view_, details_,
               actions_)
{
    setTitle(QStringLiteral("Istoric"));
    details_.setActions(&actions_);
    details_.PregatireDate(2);
    layOut();
    bindEvents();
}

void TIWiPhoneCallLog::layOut()
{
    // Left region: the list fills it, the round buttons float over it.
    IWRegionLeft.setBounds(0, 0, kWidth, kHeight);
    StylePhoneList(TIWIPhoneList1, 85);
    TIWIPhoneMenu1.setAlign(webforms::Align::Bottom);
    TIWIPhoneMenu1.setHorizontal(true);

    // Over the list the buttons start lower and leave room for the menu bar.
    const int right = kRoundMenuRight;
    const int left = kRoundMenuLeft;
    const int bottom = kHeight - kRoundButtonHeight - 40;
    PlaceRoundButtons({{&TIWIButtonMenu[0], right, bottom},
                       {&TIWIButtonMenu[1], right, 40},
                       {&TIWIButtonMenu[2], right, 75},
                       {&TIWIButtonMenu[3], right, 110},
                       {&TIWIButtonMenu[4], right, 145},
                       {&TIWIButtonMenu[5], left, 40},
                       {&TIWIButtonMenu[6], left, 75},
                       {&TIWIButtonMenu[7], left, 110},
                       {&TIWIButtonMenu[8], left, 145}});

    // Right region: back and recall over the contact's fields.
    IWRegionRight.setBounds(0, 0, kWidth, kHeight);
    IWRegionRight.setVisible(false);
    TIWIPhoneScrollRegion1.setAlign(webforms::Align::Client);
    TIWIPhoneButton2.setBounds(6, 6, 110, 30);
    TIWIPhoneButton2.setStyle(webforms::Button::Style::Back);
    TIWIPhoneButton1.setBounds(kWidth - 106, 6, 100, 30);
    fields.LayOut(48);
}

void TIWiPhoneCallLog::bindEvents()
{
    TIWIButtonMenu[0].onAsyncClick([this] { view_.ToggleMenu(); });
    const std::pair<webforms::Button*, int> lists[] = {{&TIWIButtonMenu[1], 1}, {&TIWIButtonMenu[2], 2},
                                                       {&TIWIButtonMenu[3], 3}, {&TIWIButtonMenu[5], 4},
                                                       {&TIWIButtonMenu[6], 5}, {&TIWIButtonMenu[7], 6}};
    for (const auto& [button, list] : lists)
        button->onClick([this, list = list] { callLog_.ShowList(list); });
    TIWIButtonMenu[4].onClick([this] { callLog_.Close(); });
    TIWIButtonMenu[8].onClick([this] { callLog_.AskClear(); });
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
}

void TIWiPhoneCallLog::IWAppFormRender()
{
    setTitle(QStringLiteral("Istoric"));
    callLog_.Render();
}

}  // namespace vandrel::pages::iphone
