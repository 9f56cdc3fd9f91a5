#include "phonetext_logon.h"

#include "phonetext_family.h"

#include "server_controller.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextLogon::TIWPhoneTextLogon(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextLogon"), kTextPhoneWidth, 300),
      TextLogonPage(Family(), IWRegion1, kTextPhoneWidth)
{
    setTitle(QStringLiteral("Authentification"));
}

void TIWPhoneTextLogon::IWAppFormCreate()
{
    if (core::StartPageCreate(1))
        CreateLogon();
}

void TIWPhoneTextLogon::IWAppFormRender()
{
    RenderLogon(*this);
}

}  // namespace vandrel::pages::phonetext
