#include "tablet_logon.h"

#include "tablet_family.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kHeight = 600;
constexpr int kLogonTop = 90;
constexpr int kLogonHeight = 420;

}  // namespace

TIWTabletLogon::TIWTabletLogon(webforms::Session& session)
    : ClassicPadForm(session, QStringLiteral("TIWTabletLogon"), kHeight),
      PadCentredRegion(*this, kLogonTop, kLogonHeight),
      LogonPage(Family(), IWRegion1, {QStringLiteral("IWButton1")},
                {20, 42, 96, 118, 30, 176, 34, 228, 258, 312, 328, webforms::Color::rgb(0xC0C0C0), 48})
{
    setTitle(QStringLiteral("Tablet logon"));
}

void TIWTabletLogon::IWAppFormCreate()
{
    CreateLogon(IWLabelHeader);
}

void TIWTabletLogon::IWAppFormRender()
{
    RenderLogon(*this);
}

}  // namespace vandrel::pages::tablet
