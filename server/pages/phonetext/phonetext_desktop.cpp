#include "phonetext_desktop.h"

#include "phonetext_family.h"

#include "server_controller.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextDesktop::TIWPhoneTextDesktop(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextDesktop"), kTextPhoneWidth, 483),
      TextDesktopPage(Family(), *this, IWRegion1, kTextPhoneWidth)
{
    setTitle(QStringLiteral("Desktop"));
}

void TIWPhoneTextDesktop::IWAppFormCreate()
{
    if (core::StartPageCreate(8))
        CreateDesktop();
}

void TIWPhoneTextDesktop::IWAppFormRender()
{
    RenderDesktop(*this);
}

}  // namespace vandrel::pages::phonetext
