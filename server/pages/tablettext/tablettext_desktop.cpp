#include "tablettext_desktop.h"

#include "tablettext_family.h"

#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::tablettext {

TIWTabletTextDesktop::TIWTabletTextDesktop(webforms::Session& session)
    : TextPadForm(session, QStringLiteral("TIWTabletTextDesktop"), 564),
      TextDesktopPage(Family(), *this, IWRegion1, kWidth, true)
{
    setTitle(QStringLiteral("Desktop"));
    IWLabelHeader.setCaption(QStringLiteral("Desktop"));
}

void TIWTabletTextDesktop::IWAppFormCreate()
{
    if (!core::StartPageCreate(8))
        return;
    ApplyCaptions(*core::UserSession(), {{IWLabelHeader, 1, QStringLiteral("Desktop")}});
    CreateDesktop();
}

void TIWTabletTextDesktop::IWAppFormRender()
{
    RenderDesktop(*this);
}

}  // namespace vandrel::pages::tablettext
