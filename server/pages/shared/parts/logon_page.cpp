#include "logon_page.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages {

namespace {

constexpr int kLeft = 32;
constexpr int kWidth = 255;

void centredBold(webforms::HtmlLabel& label)
{
    label.setTextAlign(webforms::TextAlign::Center);
    label.font().bold = true;
}

}  // namespace

LogonPage::LogonPage(const FamilyPolicy& family, webforms::Container& content, const LogonPageNames& names,
                     const LogonPageLayout& layout)
    : TIWHTMLLabel1(content, QStringLiteral("TIWHTMLLabel1")),
      TIWUserName(content, QStringLiteral("TIWUserName")),
      TIWHTMLLabel2(content, QStringLiteral("TIWHTMLLabel2")),
      TIWPassword(content, QStringLiteral("TIWPassword")),
      logonButton_(content, names.button),
      TIWHTMLLabel3(content, QStringLiteral("TIWHTMLLabel3")),
      IWSaveAuth(content, QStringLiteral("IWSaveAuth")),
      TIWGradient1(content, QStringLiteral("TIWGradient1")),
      aboutPicture(content, names.pictures[0]),
      helpPicture(content, names.pictures[1]),
      exitPicture(content, names.pictures[2]),
      family_(family),
      logon_(family, {TIWUserName, TIWPassword, TIWHTMLLabel3, IWSaveAuth})
{
    const LogonPageLayout& l = layout;
    TIWHTMLLabel1.setBounds(kLeft, l.loginCaption, kWidth, 18);
    centredBold(TIWHTMLLabel1);
    TIWUserName.setBounds(kLeft, l.login, kWidth, l.fieldHeight);
    TIWUserName.setMaxLength(100);
    TIWHTMLLabel2.setBounds(kLeft, l.passwordCaption, kWidth, 18);
    centredBold(TIWHTMLLabel2);
    TIWPassword.setBounds(kLeft, l.password, kWidth, l.fieldHeight);
    TIWPassword.setPassword(true);
    TIWPassword.setMaxLength(100);
    logonButton_.setBounds(kLeft, l.button, kWidth, l.buttonHeight);
    TIWHTMLLabel3.setBounds(kLeft, l.message, kWidth, 20);
    TIWHTMLLabel3.setTextAlign(webforms::TextAlign::Center);
    TIWHTMLLabel3.font().bold = true;
    TIWHTMLLabel3.font().color = webforms::Color::rgb(0xB00000);
    IWSaveAuth.setBounds(kLeft + 3, l.saveAuth, kWidth, 24);
    TIWGradient1.setBounds(kLeft, l.separator, kWidth, 3);
    TIWGradient1.setColors(l.separatorTop, webforms::Color::rgb(0xFFFFFF));
    const int centres[] = {49, 160, 271};
    webforms::Image* pictures[] = {&aboutPicture, &helpPicture, &exitPicture};
    for (int i = 0; i < 3; ++i)
        pictures[i]->setBounds(centres[i] - l.pictureSize / 2, l.pictures, l.pictureSize, l.pictureSize);

    logonButton_.onClick([this] { Contained([this] { logon_.Logon(); }); });
    // Enter in either box logs on.
    TIWUserName.setDefaultButton(&logonButton_);
    TIWPassword.setDefaultButton(&logonButton_);
    aboutPicture.onClick([this] { ShowPage(family_, PageKind::About); });
    helpPicture.onClick([this] { ShowPage(family_, PageKind::Help); });
    exitPicture.onClick([this] { logon_.Exit(); });
}

void LogonPage::CreateLogon(webforms::Control& heading)
{
    if (!core::StartPageCreate(1))
        return;
    const core::TIWUserSession& s = *core::UserSession();
    ApplyCaptions(s, {{heading, 1, QStringLiteral("Authentification")},
                      {TIWHTMLLabel1, 2, QStringLiteral("User name:")},
                      {TIWHTMLLabel2, 3, QStringLiteral("Password:")},
                      {logonButton_, 4, QStringLiteral("Logon")},
                      {IWSaveAuth, 5, QStringLiteral("Save username and password")}});
    aboutPicture.setPicture(family_.pictures + QStringLiteral("icon_information.png"));
    helpPicture.setPicture(family_.pictures + QStringLiteral("icon_help.png"));
    exitPicture.setPicture(family_.pictures + QStringLiteral("icon_close.png"));
    logon_.Create();
}

void LogonPage::RenderLogon(webforms::Form& form)
{
    SetSlotTitle(form, 1, QStringLiteral("Authentification"));
}

}  // namespace vandrel::pages
