#include "smartphone_about.h"

#include "smartphone_family.h"

#include "server_controller.h"

namespace vandrel::pages::smartphone {

namespace {

// The content starts below the top band.
constexpr int kTop = 37;

}  // namespace

TIWSmartPhoneAbout::TIWSmartPhoneAbout(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneAbout"), kTop + 432 + kFooterBandHeight),
      TIWAdvImage1(IWRegion1, QStringLiteral("TIWAdvImage1")),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Vandrel")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2")),
      IWButton1(IWRegion1, QStringLiteral("IWButton1"))
{
    setTitle(QStringLiteral("About"));
    TIWAdvImage1.setBounds(13, kTop + 26, 48, 48);
    IWLabel1.setBounds(71, kTop + 26, 230, 28);
    IWLabel1.font().sizePt = 16;
    IWLabel1.font().bold = true;
    IWLabel2.setBounds(71, kTop + 58, 230, 18);
    IWLabel2.font().sizePt = 10;
    IWLabel2.font().bold = true;
    IWButton1.setBounds(115, kTop + 328, 89, 25);
    IWButton1.onClick([] { ReturnToOpener(Family()); });
}

void TIWSmartPhoneAbout::IWAppFormCreate()
{
    if (core::StartPageCreate(2))
        CreateAbout(Family(), {&IWLabelHeader, &TIWAdvImage1, IWLabel2, IWButton1});
}

void TIWSmartPhoneAbout::IWAppFormRender()
{
    RenderAbout(*this);
}

}  // namespace vandrel::pages::smartphone
