#include "setup_page.h"

#include "shared/frames/phone_frame.h"

namespace vandrel::pages {

PadSetupPage::PadSetupPage(webforms::Session& session, const QString& className, const FamilyPolicy& family)
    : Form(session, className),
      SetupPage(family, *this, QStringLiteral("TIWIPhoneButton1"), QStringLiteral("TIWIPhoneButton2")),
      TIWIPhoneStyle1(*this, QStringLiteral("TIWIPhoneStyle1"))
{
    SetUpPhoneForm(*this, TIWIPhoneStyle1, kWidth, kHeight, PhoneStyleHeader());
    setTitle(QStringLiteral("Settings"));
    LayOutSetupColumn(30, 20);
}

void PadSetupPage::IWAppFormCreate()
{
    CreateSetup(nullptr);
    TIWIPhoneStyle1.setHomeScreenIcon(QStringLiteral("/Files/icon_desktop.png"));
}

}  // namespace vandrel::pages
