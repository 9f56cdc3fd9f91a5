#include "tablet_desktop.h"

#include "tablet_family.h"

#include "server_controller.h"

namespace vandrel::pages::tablet {

TIWTabletDesktop::TIWTabletDesktop(webforms::Session& session)
    : ClassicPadForm(session, QStringLiteral("TIWTabletDesktop"), 787),
      PadDesktopPage(Family(), *this, kHeaderBandHeight + 20)
{
    setTitle(QStringLiteral("Desktop"));
}

void TIWTabletDesktop::IWAppFormCreate()
{
    if (core::StartPageCreate(8))
        CreateDesktop(IWLabelHeader);
}

void TIWTabletDesktop::IWAppFormRender()
{
    RenderDesktop(*this);
}

}  // namespace vandrel::pages::tablet
