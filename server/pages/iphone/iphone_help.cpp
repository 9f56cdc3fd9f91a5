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
      help_(Family())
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
    if (!core::StartPageCreate(3))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{IWLabelHeader, 1, QStringLiteral("Help")},
                      {TIWIPhoneButton1, 2, QStringLiteral("HTML user guide")},
                      {TIWIPhoneButton2, 3, QStringLiteral("PDF user guide")},
                      {TIWIPhoneButton3, 4, QStringLiteral("HTML installation guide")},
                      {TIWIPhoneButton4, 5, QStringLiteral("PDF installation guide")},
                      {TIWIPhoneButton5, 6, QStringLiteral("Client Vandrel")},
                      {TIWIPhoneButton6, 7, QString::fromUtf8("Închide")}});
    TIWAdvMessageDialog1.setCaption(SlotText(s, 6, QStringLiteral("Client Vandrel")));
    TIWAdvMessageDialog1.setNotesHtml(
        QStringLiteral("The installer of the desktop client is not available on this server."));
    TIWAdvMessageDialog1.setButtons({SlotText(s, 7, QString::fromUtf8("Închide"))});
    help_.Create(TIWIPhoneButton5);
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
    if (!help_.SendInstaller())
        TIWAdvMessageDialog1.show();
}

void TIWiPhoneHelp::TIWIPhoneButton6ButtonClick()
{
    help_.Back();
}

}  // namespace vandrel::pages::iphone
