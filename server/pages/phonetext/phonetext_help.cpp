#include "phonetext_help.h"

#include "phonetext_family.h"

#include "shared/contained.h"
#include "shared/page_texts.h"

#include "server_controller.h"
#include "user_session.h"

namespace vandrel::pages::phonetext {

TIWPhoneTextHelp::TIWPhoneTextHelp(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextHelp"), kTextPhoneWidth, 420),
      IWButton1(IWRegion1, QStringLiteral("IWButton1")),
      IWButton2(IWRegion1, QStringLiteral("IWButton2")),
      IWButton3(IWRegion1, QStringLiteral("IWButton3")),
      IWButton4(IWRegion1, QStringLiteral("IWButton4")),
      IWButton5(IWRegion1, QStringLiteral("IWButton5")),
      IWButton6(IWRegion1, QStringLiteral("IWButton6")),
      notice(IWRegion1, kTextPhoneWidth),
      help_(Family(),
            HelpControls{nullptr, {&IWButton1, &IWButton2, &IWButton3, &IWButton4, &IWButton5, &IWButton6}, nullptr})
{
    setTitle(QStringLiteral("Help"));
    webforms::Button* buttons[] = {&IWButton1, &IWButton2, &IWButton3, &IWButton4, &IWButton5, &IWButton6};
    for (int i = 0; i < 6; ++i)
        buttons[i]->setBounds(40, 20 + i * 50 + (i == 5 ? 20 : 0), 280, 34);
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

void TIWPhoneTextHelp::IWAppFormCreate()
{
    if (!core::StartPageCreate(3))
        return;
    help_.Create();
    SetCaption(notice.IWButtonErr, IWButton6.caption());
}

void TIWPhoneTextHelp::IWAppFormRender()
{
    SetSlotTitle(*this, 1, QStringLiteral("Help"));
}

TIWPhoneTextAbout::TIWPhoneTextAbout(webforms::Session& session)
    : TextForm(session, QStringLiteral("TIWPhoneTextAbout"), kTextPhoneWidth, 300),
      IWLabel1(IWRegion1, QStringLiteral("IWLabel1"), QStringLiteral("Vandrel")),
      IWLabel2(IWRegion1, QStringLiteral("IWLabel2")),
      IWLabel4(IWRegion1, QStringLiteral("IWLabel4"), MakerWebSiteCaption()),
      IWLabel5(IWRegion1, QStringLiteral("IWLabel5"), webforms::LinkLabel::Kind::Email),
      IWButton1(IWRegion1, QStringLiteral("IWButton1"))
{
    setTitle(QString());
    IWLabel1.setBounds(30, 20, 300, 28);
    IWLabel1.font().sizePt = 16;
    IWLabel1.font().bold = true;
    IWLabel2.setBounds(30, 54, 300, 18);
    IWLabel2.font().bold = true;
    IWLabel4.setBounds(30, 96, 300, 20);
    // The e-mail address is a plain mailto: link: it needs no script.
    IWLabel5.setValue(QLatin1String(kMakerEmail));
    IWLabel5.setCaption(QLatin1String(kMakerEmail));
    IWLabel5.setBounds(30, 124, 300, 20);
    IWButton1.setBounds(120, 180, 120, 34);
    IWButton1.onClick([] { ReturnToOpener(Family()); });
}

void TIWPhoneTextAbout::IWAppFormCreate()
{
    if (core::StartPageCreate(2))
        CreateAbout(Family(), {nullptr, nullptr, IWLabel2, IWButton1});
}

void TIWPhoneTextAbout::IWAppFormRender()
{
    RenderAbout(*this);
}

}  // namespace vandrel::pages::phonetext
