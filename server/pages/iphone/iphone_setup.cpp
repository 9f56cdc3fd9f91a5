#include "iphone_setup.h"

#include "iphone_family.h"

namespace vandrel::pages::iphone {

TIWiPhoneSetup::TIWiPhoneSetup(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneSetup"), PhoneFrame(450)),
      SetupPage(Family(), IWRegion1, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("TIWIPhoneButton2"))
{
    setTitle(QStringLiteral("Settings"));
    LayOutSetupColumn(10, kHeaderHeight + 10);
}

}  // namespace vandrel::pages::iphone
