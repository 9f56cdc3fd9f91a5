#include "iphone_about.h"

#include "iphone_family.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

#include "webforms/session.h"

namespace vandrel::pages::iphone {

namespace {

QString webSiteCaption()
{
    QString site = QLatin1String(kMakerWebSite);
    site.remove(QStringLiteral("https://"));
    return site;
}

}  // namespace

TIWiPhoneAbout::TIWiPhoneAbout(webforms::Session& session)
    : PhoneStyleForm(session, QStringLiteral("TIWiPhoneAbout"), PhoneFrame(491)),
      TIWAdvImage1(IWRegion1, QStringLiteral("TIWAdvImage1")),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Vandrel")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2")),
      IWLabel4(IWRegion1, QStringLiteral("IWLabel4"), webSiteCaption()),
      IWLabel5(IWRegion1, QStringLiteral("IWLabel5"), QLatin1String(kMakerEmail)),
      TIWAdvImage2(IWRegion1, QStringLiteral("TIWAdvImage2")),
      TIWIPhoneButton1(IWRegion1, QStringLiteral("TIWIPhoneButton1"))
{
    setTitle(QStringLiteral("About"));
    TIWAdvImage1.setBounds(13, 52, 48, 48);
    IWLabel1.setBounds(71, 54, 230, 26);
    IWLabel1.font().sizePt = 16;
    IWLabel1.font().bold = true;
    IWLabel2.setBounds(71, 84, 230, 18);
    IWLabel2.font().sizePt = 10;
    IWLabel2.font().bold = true;
    for (webforms::Label* link : {&IWLabel4, &IWLabel5}) {
        link->setTextAlign(webforms::TextAlign::Center);
        link->font().underline = true;
        link->font().color = webforms::Color::rgb(0x1F4E8C);
    }
    IWLabel4.setBounds(20, 130, 280, 20);
    IWLabel5.setBounds(20, 158, 280, 20);
    TIWAdvImage2.setBounds(96, 196, 128, 128);
    TIWIPhoneButton1.setBounds(111, 350, 97, 34);
    TIWIPhoneButton1.setStyle(webforms::Button::Style::Round);

    IWLabel4.onAsyncClick([this] { IWLabel4AsyncClick(); });
    TIWAdvImage2.onAsyncClick([this] { IWLabel4AsyncClick(); });
    IWLabel5.onAsyncClick([this] { IWLabel5AsyncClick(); });
    TIWIPhoneButton1.onClick([this] { TIWIPhoneButton1ButtonClick(); });
}

void TIWiPhoneAbout::IWAppFormCreate()
{
    if (!core::StartPageCreate(2))
        return;
    CreateAbout(Family(), {IWLabelHeader, TIWAdvImage1, IWLabel2, TIWIPhoneButton1});
    TIWAdvImage2.setPicture(QStringLiteral("/Files/icon_trovel.png"));
}

void TIWiPhoneAbout::IWAppFormRender()
{
    RenderAbout(*this);
}

void TIWiPhoneAbout::IWLabel4AsyncClick()
{
    session().addLocation(QLatin1String(kMakerWebSite));
}

void TIWiPhoneAbout::IWLabel5AsyncClick()
{
    session().addLocation(QStringLiteral("mailto:") + QLatin1String(kMakerEmail));
}

void TIWiPhoneAbout::TIWIPhoneButton1ButtonClick()
{
    ReturnToOpener(Family());
}

}  // namespace vandrel::pages::iphone
