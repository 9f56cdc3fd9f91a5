#include "phonetext_setup.h"

#include "phonetext_family.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextSetup::TIWPhoneTextSetup(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextSetup"), kTextPhoneWidth, 440),
      SetupPage(Family(), IWRegion1, QStringLiteral("IWButton1"), QStringLiteral("IWButton2"))
{
    setTitle(QStringLiteral("Settings"));
    LayOutSetupColumn(30, 12);
}

}  // namespace vandrel::pages::phonetext
