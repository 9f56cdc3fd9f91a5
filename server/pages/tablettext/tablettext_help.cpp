#include "tablettext_help.h"

#include "tablettext_family.h"

namespace vandrel::pages::tablettext {

namespace {

// The column starts below the top band.
constexpr int kTop = kHeaderBandHeight + 10;
constexpr int kHelpHeight = 400;
constexpr int kAboutHeight = 240;
// The text phone's column, centred.
constexpr int kColumnWidth = kClassicContentWidth;
constexpr int kColumnLeft = (ClassicPadForm::kWidth - kColumnWidth) / 2;

}  // namespace

TIWTabletTextHelp::TIWTabletTextHelp(webforms::Session& session)
    : TextPadForm(session, QStringLiteral("TIWTabletTextHelp"), kTop + kHelpHeight + kFooterBandHeight),
      TextHelpContent(Family(), IWRegion1, kColumnWidth, &IWLabelHeader)
{
    setTitle(QStringLiteral("Help"));
    IWRegion1.setBounds(kColumnLeft, kTop, kColumnWidth, kHelpHeight);
    IWLabelHeader.setCaption(QStringLiteral("Help"));
}

TIWTabletTextAbout::TIWTabletTextAbout(webforms::Session& session)
    : TextPadForm(session, QStringLiteral("TIWTabletTextAbout"), kTop + kAboutHeight + kFooterBandHeight),
      TextAboutContent(Family(), IWRegion1, kColumnWidth, &IWLabelHeader, true)
{
    setTitle(QString());
    IWRegion1.setBounds(kColumnLeft, kTop, kColumnWidth, kAboutHeight);
    IWLabelHeader.setCaption(QStringLiteral("About"));
}

}  // namespace vandrel::pages::tablettext
