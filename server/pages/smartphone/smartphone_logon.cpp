#include "smartphone_logon.h"

#include "smartphone_family.h"

namespace vandrel::pages::smartphone {

TIWSmartPhoneLogon::TIWSmartPhoneLogon(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneLogon"), 480),
      LogonPage(Family(), IWRegion1, {QStringLiteral("IWButton1")},
                {35, 54, 107, 126, 26, 184, 30, 221, 250, 330, 342, webforms::Color::rgb(0xC0C0C0)})
{
    setTitle(QStringLiteral("Smartphone logon"));
    TIWHTMLLabel3.font().bold = false;
    TIWHTMLLabel3.font().family = QStringLiteral("Tahoma");
    TIWHTMLLabel3.font().sizePt = 10;
}

void TIWSmartPhoneLogon::IWAppFormCreate()
{
    CreateLogon(IWLabelHeader);
}

void TIWSmartPhoneLogon::IWAppFormRender()
{
    RenderLogon(*this);
}

}  // namespace vandrel::pages::smartphone
