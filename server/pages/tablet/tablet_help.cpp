#include "tablet_help.h"

#include "tablet_family.h"

namespace vandrel::pages::tablet {

namespace {

// The column starts below the top band.
constexpr int kTop = kHeaderBandHeight + 10;
constexpr int kColumnHeight = 398;

}  // namespace

TIWTabletHelp::TIWTabletHelp(webforms::Session& session)
    : ClassicPadForm(session, QStringLiteral("TIWTabletHelp"), kTop + kColumnHeight + kFooterBandHeight),
      PadCentredRegion(*this, kTop, kColumnHeight),
      ClassicHelpPage(Family(), IWRegion1, *this, IWLabelHeader, 20)
{
    setTitle(QStringLiteral("Help"));
}

}  // namespace vandrel::pages::tablet
