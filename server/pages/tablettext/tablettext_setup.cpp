#include "tablettext_setup.h"

#include "tablettext_family.h"

namespace vandrel::pages::tablettext {

namespace {

// The text phone's page width.
constexpr int kWidth = 360;

}  // namespace

TIWTabletTextSetup::TIWTabletTextSetup(webforms::Session& session)
    : TextSetupPage(session, QStringLiteral("TIWTabletTextSetup"), Family(), kWidth)
{
}

}  // namespace vandrel::pages::tablettext
