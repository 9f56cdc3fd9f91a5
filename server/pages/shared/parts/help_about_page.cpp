#include "help_about_page.h"

#include "shared/logic/page_texts.h"

#include "server_controller.h"

#include "webforms/form.h"
#include "webforms/session.h"

namespace vandrel::pages {


HelpButtonNames PhoneHelpButtonNames()
{
    HelpButtonNames names;
    for (int i = 0; i < 6; ++i)
        names[size_t(i)] = QStringLiteral("TIWIPhoneButton%1").arg(i + 1);
    return names;
}

HelpButtonNames ClassicHelpButtonNames()
{
    HelpButtonNames names;
    for (int i = 0; i < 6; ++i)
        names[size_t(i)] = QStringLiteral("IWButton%1").arg(i + 1);
    return names;
}

HelpPage::HelpPage(const FamilyPolicy& family, webforms::Container& content, webforms::Container& form,
                   webforms::Control& heading, const HelpButtonNames& names)
    : TIWIPhoneButton1(content, names[0]),
      TIWIPhoneButton2(content, names[1]),
      TIWIPhoneButton3(content, names[2]),
      TIWIPhoneButton4(content, names[3]),
      TIWIPhoneButton5(content, names[4]),
      TIWIPhoneButton6(content, names[5]),
      TIWAdvMessageDialog1(form, QStringLiteral("TIWAdvMessageDialog1")),
      family_(family),
      help_(family, HelpControls{&heading,
                                 {&TIWIPhoneButton1, &TIWIPhoneButton2, &TIWIPhoneButton3, &TIWIPhoneButton4,
                                  &TIWIPhoneButton5, &TIWIPhoneButton6},
                                 &TIWAdvMessageDialog1})
{
    webforms::Button* manuals[] = {&TIWIPhoneButton1, &TIWIPhoneButton2, &TIWIPhoneButton3, &TIWIPhoneButton4};
    for (int i = 0; i < 4; ++i)
        manuals[i]->onClick([this, i] { ManualButtonClick(i); });
    TIWIPhoneButton5.onClick([this] { TIWIPhoneButton5ButtonClick(); });
    TIWIPhoneButton6.onClick([this] { TIWIPhoneButton6ButtonClick(); });
    TIWAdvMessageDialog1.onAsyncButtonClick([this](const webforms::DialogButtonClick&) { TIWAdvMessageDialog1.hide(); });
}

void HelpPage::LayOutHelpColumn(int top)
{
    webforms::Button* buttons[] = {&TIWIPhoneButton1, &TIWIPhoneButton2, &TIWIPhoneButton3, &TIWIPhoneButton4,
                                   &TIWIPhoneButton5};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setBounds(18, top + i * 56, 283, 30);
    TIWIPhoneButton6.setBounds(111, top + 288, 97, 34);
    TIWIPhoneButton6.setStyle(webforms::Button::Style::Round);
}

void HelpPage::LayOutClassicHelpColumn(int top)
{
    webforms::Button* buttons[] = {&TIWIPhoneButton1, &TIWIPhoneButton2, &TIWIPhoneButton3, &TIWIPhoneButton4,
                                   &TIWIPhoneButton5};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setBounds(18, top + i * 62, 283, 27);
    TIWIPhoneButton6.setBounds(111, top + 320, 97, 33);
}

bool HelpPage::CreateHelp()
{
    if (!core::StartPageCreate(3))
        return false;
    help_.Create();
    return true;
}

void HelpPage::RenderHelp(webforms::Form& form)
{
    SetSlotTitle(form, 1, QStringLiteral("Help"));
}

void HelpPage::ManualButtonClick(int i_tip)
{
    help_.OpenManual(i_tip);
}

void HelpPage::TIWIPhoneButton5ButtonClick()
{
    help_.Installer();
}

void HelpPage::TIWIPhoneButton6ButtonClick()
{
    help_.Back();
}

AboutPage::AboutPage(const FamilyPolicy& family, webforms::Container& content, webforms::Control& heading,
                     const QString& backName, bool makerLine)
    : TIWAdvImage1(content, QStringLiteral("TIWAdvImage1")),
      IWLabel1(content, QStringLiteral("IWLabel1"), QStringLiteral("Vandrel")),
      IWLabel2(content, QStringLiteral("IWLabel2")),
      IWLabel3(makerLine ? std::make_unique<webforms::Label>(content, QStringLiteral("IWLabel3"),
                                                             QLatin1String(kMakerLine))
                         : nullptr),
      IWLabel4(content, QStringLiteral("IWLabel4"), MakerWebSiteCaption()),
      IWLabel5(content, QStringLiteral("IWLabel5"), QLatin1String(kMakerEmail)),
      TIWAdvImage2(content, QStringLiteral("TIWAdvImage2")),
      TIWIPhoneButton1(content, backName),
      family_(family),
      heading_(heading)
{
    IWLabel4.onAsyncClick([this] { IWLabel4AsyncClick(); });
    TIWAdvImage2.onAsyncClick([this] { IWLabel4AsyncClick(); });
    IWLabel5.onAsyncClick([this] { IWLabel5AsyncClick(); });
    TIWIPhoneButton1.onClick([this] { TIWIPhoneButton1ButtonClick(); });
}

void AboutPage::LayOutAboutColumn(int top)
{
    TIWAdvImage1.setBounds(13, top, 48, 48);
    IWLabel1.setBounds(71, top + 2, 230, 26);
    IWLabel1.font().sizePt = 16;
    IWLabel1.font().bold = true;
    IWLabel2.setBounds(71, top + 32, 230, 18);
    IWLabel2.font().sizePt = 10;
    IWLabel2.font().bold = true;
    if (IWLabel3) {
        IWLabel3->setBounds(IWLabel2.left(), IWLabel2.top() + IWLabel2.height() + 4, IWLabel2.width(), 18);
        IWLabel3->font().sizePt = 10;
    }
    for (webforms::Label* link : {&IWLabel4, &IWLabel5}) {
        link->setTextAlign(webforms::TextAlign::Center);
        link->font().underline = true;
        link->font().color = webforms::Color::rgb(0x1F4E8C);
    }
    IWLabel4.setBounds(20, top + 78, 280, 20);
    IWLabel5.setBounds(20, top + 106, 280, 20);
    TIWAdvImage2.setBounds(96, top + 144, 128, 128);
    TIWIPhoneButton1.setBounds(111, top + 298, 97, 34);
    TIWIPhoneButton1.setStyle(webforms::Button::Style::Round);
}

bool AboutPage::CreateAboutPage()
{
    if (!core::StartPageCreate(2))
        return false;
    CreateAbout(family_, {&heading_, &TIWAdvImage1, IWLabel2, TIWIPhoneButton1});
    TIWAdvImage2.setPicture(QStringLiteral("/Files/icon_trovel.png"));
    return true;
}

void AboutPage::RenderAboutPage(webforms::Form& form)
{
    RenderAbout(form);
}

void AboutPage::IWLabel4AsyncClick()
{
    OpenMakerWebSite();
}

void AboutPage::IWLabel5AsyncClick()
{
    if (webforms::Session* s = webforms::Session::current())
        s->addLocation(QStringLiteral("mailto:") + QLatin1String(kMakerEmail));
}

void AboutPage::TIWIPhoneButton1ButtonClick()
{
    ReturnToOpener(family_);
}

}  // namespace vandrel::pages
