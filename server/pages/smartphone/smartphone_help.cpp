#include "smartphone_help.h"

#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

namespace {

// The content starts below the top band.
constexpr int kTop = 36;

}  // namespace

TIWSmartPhoneHelp::TIWSmartPhoneHelp(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneHelp"), kTop + 398 + kFooterBandHeight),
      ClassicHelpPage(Family(), IWRegion1, *this, IWLabelHeader, kTop + 20)
{
    setTitle(QStringLiteral("Help"));
}

}  // namespace vandrel::pages::smartphone
