#include "classic_call_log_page.h"

#include "classic_frame.h"
#include "contained.h"
#include "page_texts.h"

#include "server_controller.h"

#include "webforms/form.h"

namespace vandrel::pages {

namespace {

constexpr int kSlotTitle = 70;

}  // namespace

ClassicCallLogPage::ClassicCallLogPage(const FamilyPolicy& family, webforms::Form& form, bool split,
                                       const ActionPanelSettings& settings)
    : regionSplit(form, split ? QStringLiteral("TIWIPhoneRegionSplit") : QStringLiteral("IWRegionSplit")),
      TIWIPhoneHeader1(split ? static_cast<webforms::Container&>(form) : regionSplit,
                       QStringLiteral("TIWIPhoneHeader1")),
      backButton(split ? nullptr : std::make_unique<webforms::Button>(regionSplit, QStringLiteral("BackButton"))),
      headerRegion(split ? std::make_unique<webforms::Region>(form, QStringLiteral("IWRegionHeader")) : nullptr),
      headerLabel(split ? std::make_unique<webforms::Label>(*headerRegion, QStringLiteral("IWLabelHeader"),
                                                            QStringLiteral("Istoric evenimente"))
                        : nullptr),
      IWRegionLeft(regionSplit, QStringLiteral("IWRegionLeft")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      IWRegionRight(regionSplit, QStringLiteral("IWRegionRight")),
      edgeStrip(split ? std::make_unique<webforms::GradientBar>(IWRegionRight, QStringLiteral("TIWGradient2"))
                      : nullptr),
      TIWAdvImageUp(split ? IWRegionRight : IWRegionLeft, QStringLiteral("TIWAdvImageUp")),
      TIWAdvImageDown(split ? IWRegionRight : IWRegionLeft, QStringLiteral("TIWAdvImageDown")),
      TIWIPhoneButton1(IWRegionRight, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("Reapel")),
      TIWIPhoneMenu1(regionSplit, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog1(form, QStringLiteral("TIWAdvMessageDialog1")),
      IWTimerRefresh(form, QStringLiteral("IWTimerRefresh")),
      details_(fields, IWRegionRight),
      actions_(IWRegionRight, form, details_, family, [this] { return callLog_.SelectedContact(); }, settings),
      view_([&]() -> std::unique_ptr<ClassicCallLogView> {
          if (split) {
              return std::make_unique<ClassicSplitCallLogView>(
                  family, ClassicCallLogControls{*headerLabel, nullptr, IWRegionLeft, IWRegionRight, TIWIPhoneList1,
                                                 TIWAdvImageUp, TIWAdvImageDown, TIWIPhoneMenu1});
          }
          return std::make_unique<ClassicCallLogView>(
              family, ClassicCallLogControls{TIWIPhoneHeader1, backButton.get(), IWRegionLeft, IWRegionRight,
                                             TIWIPhoneList1, TIWAdvImageUp, TIWAdvImageDown, TIWIPhoneMenu1});
      }()),
      callLog_(family, CallLogControls{TIWIPhoneButton1, backButton.get(), TIWAdvMessageDialog1}, *view_, details_,
               actions_)
{
    details_.setActions(&actions_);
    details_.PregatireDate(2);
    for (webforms::Image* arrow : {&TIWAdvImageUp, &TIWAdvImageDown})
        arrow->setZIndex(1);
    TIWIPhoneMenu1.setHorizontal(true);
    SetUpRefreshTimer(IWTimerRefresh);
    bindEvents();
}

void ClassicCallLogPage::bindEvents()
{
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { callLog_.MenuClick(item); }); });
    TIWIPhoneList1.onItemClick([this](int item) { Contained([&] { callLog_.EntryClick(item); }); });
    if (backButton)
        backButton->onClick([this] { Contained([this] { callLog_.Back(); }); });
    TIWAdvImageUp.onClick([this] { Contained([this] { callLog_.Scroll(false); }); });
    TIWAdvImageDown.onClick([this] { Contained([this] { callLog_.Scroll(true); }); });
    TIWIPhoneButton1.onAsyncClick([this] { Contained([this] { callLog_.Recall(); }); });
    TIWAdvMessageDialog1.onButtonClick(
        [this](const webforms::DialogButtonClick& c) { Contained([&] { callLog_.ClearDialogButton(c.buttonIndex); }); });
}

void ClassicCallLogPage::CreateCallLog()
{
    if (!core::StartPageCreate(10))
        return;
    Contained([this] { callLog_.Create(); });
    StartRefreshTimer(IWTimerRefresh);
}

void ClassicCallLogPage::RenderCallLog(webforms::Form& form)
{
    SetSlotTitle(form, kSlotTitle, CallLogController::SlotFallback(kSlotTitle));
    callLog_.Render();
}

}  // namespace vandrel::pages
