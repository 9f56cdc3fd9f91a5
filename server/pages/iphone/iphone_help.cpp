#include "iphone_help.h"

#include "iphone_family.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::iphone {

TIWiPhoneHelp::TIWiPhoneHelp(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneHelp"), PhoneFrame(505)),
      TIWIPhoneButton1(IWRegion1, QStringLiteral("TIWIPhoneButton1")),
      TIWIPhoneButton2(IWRegion1, QStringLiteral("TIWIPhoneButton2")),
      TIWIPhoneButton3(IWRegion1, QStringLiteral("TIWIPhoneButton3")),
      TIWIPhoneButton4(IWRegion1, QStringLiteral("TIWIPhoneButton4")),
      TIWIPhoneButton5(IWRegion1, QStringLiteral("TIWIPhoneButton5")),
      TIWIPhoneButton6(IWRegion1, QStringLiteral("TIWIPhoneButton6")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      help_(Family(), HelpControls{IWLabelHeader,
                                   {&TIWIPhoneButton1, &TIWIPhoneButton2, &TIWIPhoneButton3, &TIWIPhoneButton4,
                                    &TIWIPhoneButton5, &TIWIPhoneButton6},
                                   TIWAdvMessageDialog1})
{
    setTitle(QStringLiteral("Help"));
    webforms::Button* manuals[] = {&TIWIPhoneButton1, &TIWIPhoneButton2, &TIWIPhoneButton3, &TIWIPhoneButton4,
                                   &TIWIPhoneButton5};
    for (int i = 0; i < 5; ++i)
        manuals[i]->setBounds(18, 62 + i * 56, 283, 30);
    TIWIPhoneButton6.setBounds(111, 350, 97, 34);
    TIWIPhoneButton6.setStyle(webforms::Button::Style::Round);

    for (int i = 0; i < 4; ++i)
        manuals[i]->onClick([this, i] { ManualButtonClick(i); });
    TIWIPhoneButton5.onClick([this] { TIWIPhoneButton5ButtonClick(); });
    TIWIPhoneButton6.onClick([this] { TIWIPhoneButton6ButtonClick(); });
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { TIWAdvMessageDialog1.hide(); });
}

void TIWiPhoneHelp::IWAppFormCreate()
{
    if (core::StartPageCreate(3))
        help_.Create();
}

void TIWiPhoneHelp::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Help"));
}

void TIWiPhoneHelp::ManualButtonClick(int i_tip)
{
    help_.OpenManual(i_tip);
}

void TIWiPhoneHelp::TIWIPhoneButton5ButtonClick()
{
    help_.Installer();
}

void TIWiPhoneHelp::TIWIPhoneButton6ButtonClick()
{
    help_.Back();
}

}  // namespace vandrel::pages::iphone
