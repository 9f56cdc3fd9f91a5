#include "smartphone_logon.h"

#include "smartphone_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::smartphone {

TIWSmartPhoneLogon::TIWSmartPhoneLogon(webforms::Session& session)
    : ClassicBandsForm(session, QStringLiteral("TIWSmartPhoneLogon"), 480),
      TIWHTMLLabel1(IWRegion1, QStringLiteral("TIWHTMLLabel1")),
      TIWUserName(IWRegion1, QStringLiteral("TIWUserName")),
      TIWHTMLLabel2(IWRegion1, QStringLiteral("TIWHTMLLabel2")),
      TIWPassword(IWRegion1, QStringLiteral("TIWPassword")),
      IWButton1(IWRegion1, QStringLiteral("IWButton1")),
      TIWHTMLLabel3(IWRegion1, QStringLiteral("TIWHTMLLabel3")),
      IWSaveAuth(IWRegion1, QStringLiteral("IWSaveAuth")),
      TIWGradient1(IWRegion1, QStringLiteral("TIWGradient1")),
      TIWAdvImage1(IWRegion1, QStringLiteral("TIWAdvImage1")),
      TIWAdvImage2(IWRegion1, QStringLiteral("TIWAdvImage2")),
      TIWAdvImage3(IWRegion1, QStringLiteral("TIWAdvImage3")),
      logon_(Family(), {TIWUserName, TIWPassword, TIWHTMLLabel3, IWSaveAuth})
{
    setTitle(QStringLiteral("Smartphone logon"));

    for (webforms::HtmlLabel* caption : {&TIWHTMLLabel1, &TIWHTMLLabel2}) {
        caption->setTextAlign(webforms::TextAlign::Center);
        caption->font().bold = true;
    }
    TIWHTMLLabel1.setBounds(32, 35, 255, 18);
    TIWUserName.setBounds(32, 54, 255, 26);
    TIWUserName.setMaxLength(100);
    TIWHTMLLabel2.setBounds(32, 107, 255, 18);
    TIWPassword.setBounds(32, 126, 255, 26);
    TIWPassword.setPassword(true);
    TIWPassword.setMaxLength(100);
    IWButton1.setBounds(32, 184, 255, 30);
    TIWHTMLLabel3.setBounds(32, 221, 255, 20);
    TIWHTMLLabel3.setTextAlign(webforms::TextAlign::Center);
    TIWHTMLLabel3.font().family = QStringLiteral("Tahoma");
    TIWHTMLLabel3.font().sizePt = 10;
    TIWHTMLLabel3.font().color = webforms::Color::rgb(0xB00000);
    IWSaveAuth.setBounds(35, 250, 255, 24);
    TIWGradient1.setBounds(32, 330, 255, 3);
    TIWGradient1.setColors(webforms::Color::rgb(0xC0C0C0), webforms::Color::rgb(0xFFFFFF));
    TIWAdvImage1.setBounds(33, 342, 32, 32);
    TIWAdvImage2.setBounds(144, 342, 32, 32);
    TIWAdvImage3.setBounds(255, 342, 32, 32);

    IWButton1.onClick([this] { IWButton1Click(); });
    TIWAdvImage1.onClick([this] { TIWAdvImage1Click(); });
    TIWAdvImage2.onClick([this] { TIWAdvImage2Click(); });
    TIWAdvImage3.onClick([this] { TIWAdvImage3Click(); });
}

void TIWSmartPhoneLogon::IWAppFormCreate()
{
    if (!core::StartPageCreate(1))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{IWLabelHeader, 1, QStringLiteral("Authentification")},
                      {TIWHTMLLabel1, 2, QStringLiteral("User name:")},
                      {TIWHTMLLabel2, 3, QStringLiteral("Password:")},
                      {IWButton1, 4, QStringLiteral("Logon")},
                      {IWSaveAuth, 5, QStringLiteral("Save username and password")}});
    TIWAdvImage1.setPicture(Family().pictures + QStringLiteral("icon_information.png"));
    TIWAdvImage2.setPicture(Family().pictures + QStringLiteral("icon_help.png"));
    TIWAdvImage3.setPicture(Family().pictures + QStringLiteral("icon_close.png"));
    logon_.Create();
}

void TIWSmartPhoneLogon::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Authentification"));
}

void TIWSmartPhoneLogon::IWButton1Click()
{
    Contained([this] { logon_.Logon(); });
}

void TIWSmartPhoneLogon::TIWAdvImage1Click()
{
    ShowPage(Family(), PageKind::About);
}

void TIWSmartPhoneLogon::TIWAdvImage2Click()
{
    ShowPage(Family(), PageKind::Help);
}

void TIWSmartPhoneLogon::TIWAdvImage3Click()
{
    logon_.Exit();
}

}  // namespace vandrel::pages::smartphone
