#include "ipad_setup.h"

#include "ipad_family.h"
#include "shared/phone_frame.h"

namespace vandrel::pages::ipad {

TIWiPadSetup::TIWiPadSetup(webforms::Session& session)
    : Form(session, QStringLiteral("TIWiPadSetup")),
      SetupPage(Family(), *this, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("TIWIPhoneButton2")),
      TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1"))
{
    SetUpPhoneForm(*this, TIWIPhoneStyle1, kWidth, kHeight, PhoneStyleHeader());
    setTitle(QStringLiteral("Settings"));
    LayOutSetupColumn(30, 20);
}

void TIWiPadSetup::IWAppFormCreate()
{
    CreateSetup(nullptr);
    TIWIPhoneStyle1.setHomeScreenIcon(QStringLiteral("/Files/icon_desktop.png"));
}

}  // namespace vandrel::pages::ipad
