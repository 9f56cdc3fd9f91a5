#include "smartphone_desktop.h"

#include "smartphone_family.h"

#include "server_controller.h"

namespace vandrel::pages::smartphone {

TIWSmartPhoneDesktop::TIWSmartPhoneDesktop(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneDesktop"), 480),
      DesktopPage(Family(), *this, IWRegion1, 44)
{
    setTitle(QStringLiteral("Desktop"));
}

void TIWSmartPhoneDesktop::IWAppFormCreate()
{
    if (core::StartPageCreate(8))
        CreateDesktop(IWLabelHeader);
}

void TIWSmartPhoneDesktop::IWAppFormRender()
{
    RenderDesktop(*this);
}

}  // namespace vandrel::pages::smartphone
