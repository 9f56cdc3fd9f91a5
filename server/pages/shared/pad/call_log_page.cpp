#include "call_log_page.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"

namespace vandrel::pages {

namespace {

constexpr int kMenuHeight = 48;
constexpr int kSplitHeight = PadStyleForm::kHeight - PadStyleForm::kHeaderHeight - kMenuHeight;

ActionPanelSettings panelSettings(const FamilyPolicy& family)
{
    ActionPanelSettings s;
    // The name leaves room for the recall button.
    s.layout = {260, 300, 210, 300};
    return CallLogPanelSettings(family, s);
}

}  // namespace

PadCallLogPage::PadCallLogPage(webforms::Session& session, const QString& className, const FamilyPolicy& family)
    : PadStyleForm(session, className, family, false, PhoneStyleHeader() + ContactDetails::FocusStyle()),
      TIWIPhoneRegionSplit(*this, QStringLiteral("TIWIPhoneRegionSplit")),
      TIWIPhoneList1(IWRegionLeft, QStringLiteral("TIWIPhoneList1")),
      TIWIPhoneScrollRegion1(IWRegionRight, QStringLiteral("TIWIPhoneScrollRegion1")),
      TIWIPhoneButton1(TIWIPhoneScrollRegion1, QStringLiteral("TIWIPhoneButton1")),
      TIWIPhoneMenu1(*this, QStringLiteral("TIWIPhoneMenu1")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      details_(fields, TIWIPhoneScrollRegion1),
      actions_(TIWIPhoneScrollRegion1, *this, details_, family, [this] { return callLog_.SelectedContact(); },
               panelSettings(family)),
      view_(family, SplitCallLogControls{TIWIPhoneHeader1, TIWIPhoneRegionSplit, TIWIPhoneList1, TIWIPhoneMenu1}),
      callLog_(family, CallLogControls{TIWIPhoneButton1, nullptr, &TIWAdvMessageDialog1}, view_, details_, actions_)
{
    setTitle(CallLogController::DesignTitle(family));
    details_.setActions(&actions_);
    details_.PregatireDate(2);
    layOut();
    bindEvents();
}

void PadCallLogPage::layOut()
{
    TIWIPhoneRegionSplit.setBounds(0, kHeaderHeight, kWidth, kSplitHeight);
    TIWIPhoneMenu1.setBounds(0, kHeight - kMenuHeight, kWidth, kMenuHeight);
    StylePhoneList(TIWIPhoneList1, 85);
    TIWIPhoneScrollRegion1.setAlign(webforms::Align::Client);
    fields.LayOut(12);
    TIWIPhoneButton1.setBounds(10 + 260 + 12, 12 + 16, 120, 30);
    TIWIPhoneButton1.setStyle(webforms::Button::Style::Round);
}

void PadCallLogPage::bindEvents()
{
    // The menu may leave the page or ask to clear: a full post-back.
    TIWIPhoneMenu1.onItemClick([this](int item) { Contained([&] { callLog_.MenuClick(item); }); });
    TIWAdvMessageDialog1.onButtonClick(
        [this](const webforms::DialogButtonClick& c) { Contained([&] { callLog_.ClearDialogButton(c.buttonIndex); }); });
    TIWIPhoneList1.onAsyncItemClick([this](int index) { callLog_.EntryClick(index); });
    TIWIPhoneButton1.onAsyncClick([this] { Contained([this] { callLog_.Recall(); }); });
}

void PadCallLogPage::IWAppFormCreate()
{
    if (!core::StartPageCreate(10))
        return;
    Contained([this] { callLog_.Create(); });
    ShowDeviceName();
}

void PadCallLogPage::IWAppFormRender()
{
    callLog_.ShowTitle(*this);
    callLog_.Render();
}

}  // namespace vandrel::pages
