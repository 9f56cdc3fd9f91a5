#include "tablet_calllog.h"

#include "tablet_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"

#include "webforms/input_controls.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1284;
constexpr int kLeftWidth = 330;
constexpr int kMenuHeight = 48;
constexpr int kFieldsLeft = 40;
constexpr int kRowStep = 58;
constexpr int kSlotTitle = 70;

ActionPanelSettings callLogPanel()
{
    ActionPanelSettings s = CallLogPanelSettings(Family(), PanelSettings());
    // The name leaves room for the recall button beside it.
    s.layout.nameField = 250;
    return s;
}

}  // namespace

TIWTabletCallLog::TIWTabletCallLog(webforms::Session& session)
    : ClassicForm(session, QStringLiteral("TIWTabletCallLog"), kWidth, kHeight, ContactDetails::FocusStyle()),
      TIWIPhoneHeader1(*this, QStringLiteral("TIWIPhoneHeader1")),
      IWRegionHeader(*this, QStringLiteral("IWRegionHeader")),
      IWLabelHeader(IWRegionHeader, QStringLiteral("IWLabelHeader"), QStringLiteral("Istoric evenimente")),
      TIWIPhoneRegionSplit(*this, QStringLiteral("TIWIPhoneRegionSplit")),
      IWRegionLeft(TIWIPhoneRegionSplit, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      IWRegionRight(TIWIPhoneRegionSplit, QStringLiteral("IWRegionRight")),
      TIWGradient2(IWRegionRight, QStringLiteral("TIWGradient2")),
      TIWAdvImageUp(IWRegionRight, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(IWRegionRight, QStringLiteral("TIWAdvImageDown")),
      TIWIPhoneButton1(IWRegionRight, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("Reapel")),
      TIWIPhoneMenu1(TIWIPhoneRegionSplit, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      IWTimerRefresh(*this, QStringLiteral("IWTimerRefresh")),
      details_(fields, IWRegionRight),
      actions_(IWRegionRight, *this, details_, Family(), [this] { return callLog_.SelectedContact(); },
               callLogPanel()),
      view_(Family(), ClassicCallLogControls{IWLabelHeader, nullptr, IWRegionLeft, IWRegionRight, TIWIPhoneList1,
                                             TIWAdvImageUp, TIWAdvImageDown, TIWIPhoneMenu1}),
      callLog_(Family(), CallLogControls{TIWIPhoneButton1, nullptr, TIWAdvMessageDialog1}, view_, details_, actions_)
{
    setTitle(QStringLiteral("History commands"));
    details_.setActions(&actions_);
    details_.PregatireDate(2);
    layOut();
    bindEvents();
}

void TIWTabletCallLog::layOut()
{
    LayOutHeaderBar(TIWIPhoneHeader1, kWidth);
    PlaceHeaderLabel(IWRegionHeader, IWLabelHeader, 150, kWidth - 300);
    const int splitHeight = kHeight - kListHeaderHeight;
    TIWIPhoneRegionSplit.setBounds(0, kListHeaderHeight, kWidth, splitHeight);
    const int sideHeight = splitHeight - kMenuHeight;

    IWRegionLeft.setBounds(0, 0, kLeftWidth, sideHeight);
    TIWIPhoneList1.setBounds(10, 0, 310, sideHeight);

    // The contact: the strip along its edge, the scroll pictures at its top
    // left, each field under its caption, the recall button beside the name.
    IWRegionRight.setBounds(kLeftWidth, 0, kWidth - kLeftWidth, sideHeight);
    const webforms::Color silver = webforms::Color::rgb(0xC0C0C0);
    TIWGradient2.setBounds(0, 0, 5, sideHeight);
    TIWGradient2.setColors(silver, silver);
    TIWAdvImageUp.setBounds(9, 4, 24, 32);
    TIWAdvImageDown.setBounds(9, 44, 24, 32);
    for (int k = 0; k < 20; ++k) {
        fields.label(k).setBounds(kFieldsLeft, 8 + k * kRowStep, 200, 18);
        fields.label(k).font().bold = true;
        fields.edit(k).setBounds(kFieldsLeft, 28 + k * kRowStep, 380, 24);
    }
    TIWIPhoneButton1.setBounds(kFieldsLeft + 260, 27, 107, 25);

    TIWIPhoneMenu1.setBounds(0, sideHeight, kWidth, kMenuHeight);
    TIWIPhoneMenu1.setHorizontal(true);
    TIWIPhoneMenu1.font().sizePt = 8;

    SetUpRefreshTimer(IWTimerRefresh);
}

void TIWTabletCallLog::bindEvents()
{
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { callLog_.MenuClick(item); }); });
    TIWIPhoneList1.onItemClick([this](int item) { Contained([&] { callLog_.EntryClick(item); }); });
    TIWAdvImageUp.onClick([this] { Contained([this] { callLog_.Scroll(false); }); });
    TIWAdvImageDown.onClick([this] { Contained([this] { callLog_.Scroll(true); }); });
    TIWIPhoneButton1.onAsyncClick([this] { Contained([this] { callLog_.Recall(); }); });
    TIWAdvMessageDialog1.onButtonClick(
        [this](const webforms::DialogButtonClick& c) { Contained([&] { callLog_.ClearDialogButton(c.buttonIndex); }); });
}

void TIWTabletCallLog::IWAppFormCreate()
{
    if (!core::StartPageCreate(10))
        return;
    Contained([this] { callLog_.Create(); });
    StartRefreshTimer(IWTimerRefresh);
}

void TIWTabletCallLog::IWAppFormRender()
{
    SetSlotTitle(*this, kSlotTitle, CallLogController::SlotFallback(kSlotTitle));
    callLog_.Render();
}

}  // namespace vandrel::pages::tablet
