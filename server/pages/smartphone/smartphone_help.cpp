#include "smartphone_help.h"

#include "smartphone_family.h"
#include "shared/page_texts.h"

#include "server_controller.h"

namespace vandrel::pages::smartphone {

namespace {

// The content starts below the top band.
constexpr int kTop = 36;

}  // namespace

TIWSmartPhoneHelp::TIWSmartPhoneHelp(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneHelp"), kTop + 398 + kFooterBandHeight),
      IWButton1(IWRegion1, QStringLiteral("IWButton1")),
      IWButton2(IWRegion1, QStringLiteral("IWButton2")),
      IWButton3(IWRegion1, QStringLiteral("IWButton3")),
      IWButton4(IWRegion1, QStringLiteral("IWButton4")),
      IWButton5(IWRegion1, QStringLiteral("IWButton5")),
      IWButton6(IWRegion1, QStringLiteral("IWButton6")),
      TIWAdvMessageDialog1(*this, QStringLiteral("TIWAdvMessageDialog1")),
      help_(Family(), HelpControls{IWLabelHeader,
                                   {&IWButton1, &IWButton2, &IWButton3, &IWButton4, &IWButton5, &IWButton6},
                                   TIWAdvMessageDialog1})
{
    setTitle(QStringLiteral("Help"));
    webforms::Button* buttons[] = {&IWButton1, &IWButton2, &IWButton3, &IWButton4, &IWButton5};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setBounds(18, kTop + 20 + i * 62, 283, 27);
    IWButton6.setBounds(111, kTop + 340, 97, 33);

    for (int i = 0; i < 4; ++i)
        buttons[i]->onClick([this, i] { help_.OpenManual(i); });
    IWButton5.onClick([this] { help_.Installer(); });
    IWButton6.onClick([this] { help_.Back(); });
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { TIWAdvMessageDialog1.hide(); });
}

void TIWSmartPhoneHelp::IWAppFormCreate()
{
    if (core::StartPageCreate(3))
        help_.Create();
}

void TIWSmartPhoneHelp::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Help"));
}

}  // namespace vandrel::pages::smartphone
