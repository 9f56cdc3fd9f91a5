#include "iphone_logon.h"

#include "iphone_family.h"
#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::iphone {

namespace {

void centredBold(webforms::HtmlLabel& label)
{
    label.setTextAlign(webforms::TextAlign::Center);
    label.font().bold = true;
}

}  // namespace

TIWiPhoneLogon::TIWiPhoneLogon(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneLogon"),
                     PhoneFrame(510, QStringLiteral("/Files/splash_desktop.png"))),
      TIWHTMLLabel1(IWRegion1, QStringLiteral("TIWHTMLLabel1")),
      TIWUserName(IWRegion1, QStringLiteral("TIWUserName")),
      TIWHTMLLabel2(IWRegion1, QStringLiteral("TIWHTMLLabel2")),
      TIWPassword(IWRegion1, QStringLiteral("TIWPassword")),
      TIWIPhoneButton1(IWRegion1, QStringLiteral("TIWIPhoneButton1")),
      TIWHTMLLabel3(IWRegion1, QStringLiteral("TIWHTMLLabel3")),
      IWSaveAuth(IWRegion1, QStringLiteral("IWSaveAuth")),
      TIWGradient1(IWRegion1, QStringLiteral("TIWGradient1")),
      TIWAdvImage1(IWRegion1, QStringLiteral("TIWAdvImage1")),
      TIWAdvImage2(IWRegion1, QStringLiteral("TIWAdvImage2")),
      TIWAdvImage3(IWRegion1, QStringLiteral("TIWAdvImage3")),
      logon_(Family(), {TIWUserName, TIWPassword, TIWHTMLLabel3, IWSaveAuth})
{
    setTitle(QStringLiteral("iPhone logon"));

    TIWHTMLLabel1.setBounds(32, 52, 255, 18);
    centredBold(TIWHTMLLabel1);
    TIWUserName.setBounds(32, 72, 255, 32);
    TIWUserName.setMaxLength(100);
    TIWHTMLLabel2.setBounds(32, 118, 255, 18);
    centredBold(TIWHTMLLabel2);
    TIWPassword.setBounds(32, 138, 255, 32);
    TIWPassword.setPassword(true);
    TIWPassword.setMaxLength(100);
    TIWIPhoneButton1.setBounds(32, 192, 255, 36);
    TIWHTMLLabel3.setBounds(32, 238, 255, 20);
    TIWHTMLLabel3.setTextAlign(webforms::TextAlign::Center);
    TIWHTMLLabel3.font().bold = true;
    TIWHTMLLabel3.font().color = webforms::Color::rgb(0xB00000);
    IWSaveAuth.setBounds(35, 268, 255, 24);
    TIWGradient1.setBounds(32, 336, 255, 3);
    TIWGradient1.setColors(webforms::Color::rgb(0x6D84A2), webforms::Color::rgb(0xFFFFFF));
    TIWAdvImage1.setBounds(33, 352, 32, 32);
    TIWAdvImage2.setBounds(144, 352, 32, 32);
    TIWAdvImage3.setBounds(255, 352, 32, 32);

    TIWIPhoneButton1.onClick([this] { TIWIPhoneButton1ButtonClick(); });
    TIWAdvImage1.onClick([this] { TIWAdvImage1Click(); });
    TIWAdvImage2.onClick([this] { TIWAdvImage2Click(); });
    TIWAdvImage3.onClick([this] { TIWAdvImage3Click(); });
}

void TIWiPhoneLogon::IWAppFormCreate()
{
    if (!core::StartPageCreate(1))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{IWLabelHeader, 1, QStringLiteral("Authentification")},
                      {TIWHTMLLabel1, 2, QStringLiteral("User name:")},
                      {TIWHTMLLabel2, 3, QStringLiteral("Password:")},
                      {TIWIPhoneButton1, 4, QStringLiteral("Logon")},
                      {IWSaveAuth, 5, QStringLiteral("Save username and password")}});
    TIWAdvImage1.setPicture(Family().pictures + QStringLiteral("icon_information.png"));
    TIWAdvImage2.setPicture(Family().pictures + QStringLiteral("icon_help.png"));
    TIWAdvImage3.setPicture(Family().pictures + QStringLiteral("icon_close.png"));
    logon_.Create();
}

void TIWiPhoneLogon::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Authentification"));
}

void TIWiPhoneLogon::TIWIPhoneButton1ButtonClick()
{
    Contained([this] { logon_.Logon(); });
}

void TIWiPhoneLogon::TIWAdvImage1Click()
{
    ShowPage(Family(), PageKind::About);
}

void TIWiPhoneLogon::TIWAdvImage2Click()
{
    ShowPage(Family(), PageKind::Help);
}

void TIWiPhoneLogon::TIWAdvImage3Click()
{
    logon_.Exit();
}

}  // namespace vandrel::pages::iphone
