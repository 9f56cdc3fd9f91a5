#include "tablet_about.h"

#include "tablet_family.h"

namespace vandrel::pages::tablet {

namespace {

constexpr int kTop = kHeaderBandHeight + 10;
constexpr int kColumnHeight = 432;

}  // namespace

TIWTabletAbout::TIWTabletAbout(webforms::Session& session)
    : ClassicPadForm(session, QStringLiteral("TIWTabletAbout"), kTop + kColumnHeight + kFooterBandHeight),
      PadCentredRegion(*this, kTop, kColumnHeight),
      AboutPage(Family(), IWRegion1, IWLabelHeader, QStringLiteral("IWButton1"))
{
    setTitle(QStringLiteral("About"));
    LayOutAboutColumn(26);
    // The classic design's plain button back.
    IWButton1.setStyle(webforms::Button::Style::Plain);
}

void TIWTabletAbout::IWAppFormCreate()
{
    CreateAboutPage();
}

}  // namespace vandrel::pages::tablet
