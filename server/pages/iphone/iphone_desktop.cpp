#include "iphone_desktop.h"

#include "iphone_family.h"

#include "server_controller.h"

namespace vandrel::pages::iphone {

TIWiPhoneDesktop::TIWiPhoneDesktop(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneDesktop"), PhoneFrame(515)),
      DesktopPage(Family(), *this, IWRegion1, 42)
{
    setTitle(QStringLiteral("Desktop"));
}

void TIWiPhoneDesktop::IWAppFormCreate()
{
    if (core::StartPageCreate(8))
        CreateDesktop(IWLabelHeader);
}

void TIWiPhoneDesktop::IWAppFormRender()
{
    RenderDesktop(*this);
}

}  // namespace vandrel::pages::iphone
