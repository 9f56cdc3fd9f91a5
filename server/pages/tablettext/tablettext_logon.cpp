#include "tablettext_logon.h"

#include "tablettext_family.h"

#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::tablettext {

namespace {

constexpr int kHeight = 500;
constexpr int kColumnWidth = 320;

}  // namespace

TIWTabletTextLogon::TIWTabletTextLogon(webforms::Session& session)
    : TextPadForm(session, QStringLiteral("TIWTabletTextLogon"), kHeight),
      TextLogonPage(Family(), IWRegion1, kColumnWidth),
      TIWGradient2(IWRegion1, QStringLiteral("TIWGradient2"))
{
    setTitle(QStringLiteral("Authentification"));
    // The first page keeps the browser's own scroll bars.
    LeaveOutScrollBars();
    IWRegion1.setBounds((kWidth - kColumnWidth) / 2, kHeaderBandHeight + 40, kColumnWidth, 290);
    TIWGradient2.setBounds(30, 228, kColumnWidth - 60, 2);
    TIWGradient2.setColors(webforms::Color::rgb(0xC0C0C0), webforms::Color::rgb(0xFFFFFF), false);
    IWLabelHeader.setCaption(QStringLiteral("Authentification"));
}

void TIWTabletTextLogon::IWAppFormCreate()
{
    if (!core::StartPageCreate(1))
        return;
    ApplyCaptions(*core::UserSession(), {{IWLabelHeader, 1, QStringLiteral("Authentification")}});
    CreateLogon();
}

void TIWTabletTextLogon::IWAppFormRender()
{
    RenderLogon(*this);
}

}  // namespace vandrel::pages::tablettext
