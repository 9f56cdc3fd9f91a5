#include "iphone_logon.h"

#include "iphone_family.h"

namespace vandrel::pages::iphone {

TIWiPhoneLogon::TIWiPhoneLogon(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneLogon"),
                     PhoneFrame(510, QStringLiteral("/Files/splash_desktop.png"))),
      LogonPage(Family(), IWRegion1, {QStringLiteral("TIWIPhoneButton1")},
                {52, 72, 118, 138, 32, 192, 36, 238, 268, 336, 352, webforms::Color::rgb(0x6D84A2)})
{
    setTitle(QStringLiteral("iPhone logon"));
}

void TIWiPhoneLogon::IWAppFormCreate()
{
    CreateLogon(IWLabelHeader);
}

void TIWiPhoneLogon::IWAppFormRender()
{
    RenderLogon(*this);
}

}  // namespace vandrel::pages::iphone
