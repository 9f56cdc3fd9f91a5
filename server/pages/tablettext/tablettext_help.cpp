#include "tablettext_help.h"

#include "tablettext_family.h"

namespace vandrel::pages::tablettext {

namespace {

// The column starts below the top band.
constexpr int kTop = kHeaderBandHeight + 10;
constexpr int kHelpHeight = 400;
constexpr int kAboutHeight = 240;
constexpr int kColumnWidth = kClassicContentWidth;

}  // namespace

TIWTabletTextHelp::TIWTabletTextHelp(webforms::Session& session)
    : ClassicPadForm(session, QStringLiteral("TIWTabletTextHelp"), kTop + kHelpHeight + kFooterBandHeight),
      PadCentredRegion(*this, kTop, kHelpHeight),
      TextHelpContent(Family(), IWRegion1, kColumnWidth, &IWLabelHeader)
{
    setTitle(QStringLiteral("Help"));
    IWLabelHeader.setCaption(QStringLiteral("Help"));
}

TIWTabletTextAbout::TIWTabletTextAbout(webforms::Session& session)
    : ClassicPadForm(session, QStringLiteral("TIWTabletTextAbout"), kTop + kAboutHeight + kFooterBandHeight),
      PadCentredRegion(*this, kTop, kAboutHeight),
      TextAboutContent(Family(), IWRegion1, kColumnWidth, &IWLabelHeader, true)
{
    setTitle(QString());
    IWLabelHeader.setCaption(QStringLiteral("About"));
}

}  // namespace vandrel::pages::tablettext
