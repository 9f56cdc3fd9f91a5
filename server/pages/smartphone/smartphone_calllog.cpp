#include "smartphone_calllog.h"

#include "smartphone_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"

namespace vandrel::pages::smartphone {

namespace {

constexpr int kWidth = kClassicContentWidth;
constexpr int kHeight = 1273;
constexpr int kSideHeight = 1188;
constexpr int kMenuHeight = 48;
constexpr int kSlotTitle = 70;

ActionPanelSettings callLogPanel()
{
    ActionPanelSettings s = CallLogPanelSettings(Family(), PanelSettings());
    // The name leaves room for the recall button; the links of the values
    // are kept (hidden) as the agenda's contact panels keep them.
    s.layout.nameField = 200;
    s.valueLinks = true;
    return s;
}

}  // namespace

TIWSmartPhoneCallLog::TIWSmartPhoneCallLog(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWSmartPhoneCallLog"), kClassicWidth, kHeight,
                  ContactDetails::FocusStyle()),
      IWRegionSplit(*this, QStringLiteral("IWRegionSplit")),
      TIWIPhoneHeader1(IWRegionSplit, QStringLiteral("TIWIPhoneHeader1")),
      BackButton(IWRegionSplit, QStringLiteral("BackButton")),
      IWRegionLeft(IWRegionSplit, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      TIWAdvImageUp(IWRegionLeft, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(IWRegionLeft, QStringLiteral("TIWAdvImageDown")),
      IWRegionRight(IWRegionSplit, QStringLiteral("IWRegionRight")),
      TIWIPhoneButton1(IWRegionRight, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("Reapel")),
      TIWIPhoneMenu1(IWRegionSplit, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      IWTimerRefresh(*this, QStringLiteral("IWTimerRefresh")),
      details_(fields, IWRegionRight),
      actions_(IWRegionRight, *this, details_, Family(), [this] { return callLog_.SelectedContact(); },
               callLogPanel()),
      view_(Family(), ClassicCallLogControls{TIWIPhoneHeader1, &BackButton, IWRegionLeft, IWRegionRight,
                                             TIWIPhoneList1, TIWAdvImageUp, TIWAdvImageDown, TIWIPhoneMenu1}),
      callLog_(Family(), CallLogControls{TIWIPhoneButton1, &BackButton, TIWAdvMessageDialog1}, view_, details_,
               actions_)
{
    setTitle(QStringLiteral("History commands"));
    details_.setActions(&actions_);
    details_.PregatireDate(2);
    layOut();
    bindEvents();
}

void TIWSmartPhoneCallLog::layOut()
{
    IWRegionSplit.setBounds(kClassicContentLeft, 0, kWidth, kHeight);
    LayOutHeaderBar(TIWIPhoneHeader1, kWidth);
    TIWIPhoneHeader1.setCaption(QStringLiteral("Istoric evenimente"));
    PlaceHeaderButton(BackButton, 12, 85);
    BackButton.setVisible(false);

    // The list with the scroll pictures over its right edge.
    IWRegionLeft.setBounds(0, kListHeaderHeight + 1, kWidth, kSideHeight);
    TIWIPhoneList1.setBounds(0, 0, 300, kSideHeight - 4);
    TIWAdvImageUp.setBounds(294, 1, 24, 32);
    TIWAdvImageDown.setBounds(294, 41, 24, 32);
    for (webforms::Image* arrow : {&TIWAdvImageUp, &TIWAdvImageDown})
        arrow->setZIndex(1);

    // The contact: a caption over each field, the recall button beside the name.
    IWRegionRight.setBounds(0, kListHeaderHeight + 1, kWidth, kSideHeight);
    IWRegionRight.setVisible(false);
    LayOutFields(fields);
    TIWIPhoneButton1.setBounds(208, 38, 107, 25);

    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 7;

    SetUpRefreshTimer(IWTimerRefresh);
}

void TIWSmartPhoneCallLog::bindEvents()
{
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { callLog_.MenuClick(item); }); });
    TIWIPhoneList1.onItemClick([this](int item) { Contained([&] { callLog_.EntryClick(item); }); });
    BackButton.onClick([this] { Contained([this] { callLog_.Back(); }); });
    TIWAdvImageUp.onClick([this] { Contained([this] { callLog_.Scroll(false); }); });
    TIWAdvImageDown.onClick([this] { Contained([this] { callLog_.Scroll(true); }); });
    TIWIPhoneButton1.onAsyncClick([this] { Contained([this] { callLog_.Recall(); }); });
    TIWAdvMessageDialog1.onButtonClick(
        [this](const webforms::DialogButtonClick& c) { Contained([&] { callLog_.ClearDialogButton(c.buttonIndex); }); });
}

void TIWSmartPhoneCallLog::IWAppFormCreate()
{
    if (!core::StartPageCreate(10))
        return;
    Contained([this] { callLog_.Create(); });
    StartRefreshTimer(IWTimerRefresh);
}

void TIWSmartPhoneCallLog::IWAppFormRender()
{
    SetSlotTitle(*this, kSlotTitle, CallLogController::SlotFallback(kSlotTitle));
    callLog_.Render();
}

}  // namespace vandrel::pages::smartphone
