#include "ipad_desktop.h"

#include "ipad_family.h"

#include "server_controller.h"

namespace vandrel::pages::ipad {

TIWiPadDesktop::TIWiPadDesktop(webforms::Session& session)
    : PadStyleForm(session, QStringLiteral("TIWiPadDesktop"), Family(), true),
      PadDesktopPage(Family(), *this, kHeaderHeight + 20)
{
    setTitle(QStringLiteral("Desktop"));
}

void TIWiPadDesktop::IWAppFormCreate()
{
    if (!core::StartPageCreate(8))
        return;
    CreateDesktop(TIWIPhoneHeader1);
    ShowDeviceName();
}

void TIWiPadDesktop::IWAppFormRender()
{
    RenderDesktop(*this);
}

}  // namespace vandrel::pages::ipad
