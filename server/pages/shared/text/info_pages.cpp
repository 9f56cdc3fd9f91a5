#include "info_pages.h"

#include "shared/logic/contained.h"
#include "shared/logic/page_texts.h"

#include "server_controller.h"

namespace vandrel::pages {

TextSetupPage::TextSetupPage(webforms::Session& session, const QString& className, const FamilyPolicy& family,
                             int width)
    : TextForm(session, className, width, 440),
      SetupPage(family, IWRegion1, QStringLiteral("IWButton1"), QStringLiteral("IWButton2"))
{
    setTitle(QStringLiteral("Settings"));
    LayOutSetupColumn(30, 12);
}

TextHelpContent::TextHelpContent(const FamilyPolicy& family, webforms::Container& content, int width,
                                 webforms::Control* heading)
    : IWButton1(content, QStringLiteral("IWButton1")),
      IWButton2(content, QStringLiteral("IWButton2")),
      IWButton3(content, QStringLiteral("IWButton3")),
      IWButton4(content, QStringLiteral("IWButton4")),
      IWButton5(content, QStringLiteral("IWButton5")),
      IWButton6(content, QStringLiteral("IWButton6")),
      notice(content, width),
      help_(family, HelpControls{heading,
                                 {&IWButton1, &IWButton2, &IWButton3, &IWButton4, &IWButton5, &IWButton6},
                                 nullptr})
{
    webforms::Button* buttons[] = {&IWButton1, &IWButton2, &IWButton3, &IWButton4, &IWButton5, &IWButton6};
    const int left = (width - 280) / 2;
    for (int i = 0; i < 6; ++i)
        buttons[i]->setBounds(left, 20 + i * 50 + (i == 5 ? 20 : 0), 280, 34);
    for (int i = 0; i < 4; ++i)
        buttons[i]->onClick([this, i] { help_.OpenManual(i); });
    IWButton5.onClick([this] {
        Contained([this] {
            if (!help_.SendInstaller())
                notice.Show(IWButton5.caption(), HelpController::InstallerMissing(), QString());
        });
    });
    IWButton6.onClick([this] { help_.Back(); });
}

void TextHelpContent::CreateHelp()
{
    if (!core::StartPageCreate(3))
        return;
    help_.Create();
    SetCaption(notice.IWButtonErr, IWButton6.caption());
}

void TextHelpContent::RenderHelp(webforms::Form& form)
{
    SetSlotTitle(form, 1, QStringLiteral("Help"));
}

TextAboutContent::TextAboutContent(const FamilyPolicy& family, webforms::Container& content, int width,
                                   webforms::Control* heading, bool siteLink)
    : IWLabel1(content, QStringLiteral("IWLabel1"), QStringLiteral("Vandrel")),
      IWLabel2(content, QStringLiteral("IWLabel2")),
      IWLabel4(content, QStringLiteral("IWLabel4"), MakerWebSiteCaption()),
      IWLabel5(content, QStringLiteral("IWLabel5"), webforms::LinkLabel::Kind::Email),
      IWButton1(content, QStringLiteral("IWButton1")),
      family_(family),
      heading_(heading)
{
    IWLabel1.setBounds(30, 20, 300, 28);
    IWLabel1.font().sizePt = 16;
    IWLabel1.font().bold = true;
    IWLabel2.setBounds(30, 54, 300, 18);
    IWLabel2.font().bold = true;
    IWLabel4.setBounds(30, 96, 300, 20);
    if (siteLink) {
        IWLabel4.font().underline = true;
        IWLabel4.onAsyncClick([] { OpenMakerWebSite(); });
    }
    // The e-mail address is a plain mailto: link: it needs no script.
    IWLabel5.setValue(QLatin1String(kMakerEmail));
    IWLabel5.setCaption(QLatin1String(kMakerEmail));
    IWLabel5.setBounds(30, 124, 300, 20);
    IWButton1.setBounds((width - 120) / 2, 180, 120, 34);
    IWButton1.onClick([this] { ReturnToOpener(family_); });
}

void TextAboutContent::CreateAbout()
{
    if (core::StartPageCreate(2))
        pages::CreateAbout(family_, {heading_, nullptr, IWLabel2, IWButton1});
}

void TextAboutContent::RenderAbout(webforms::Form& form)
{
    pages::RenderAbout(form);
}

}  // namespace vandrel::pages
