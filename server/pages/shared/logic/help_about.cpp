#include "help_about.h"

#include "data_connection.h"
#include "server_controller.h"
#include "setup_page.h"
#include "user_session.h"

#include "shared/logic/page_texts.h"

#include "webforms/basic_controls.h"
#include "webforms/control.h"
#include "webforms/form.h"
#include "webforms/popup_dialog.h"
#include "webforms/session.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vandrel::pages {

namespace {

// The Help group's slot of the notice of a missing installer.
constexpr int kInstallerMissingSlot = 8;

}  // namespace

QString MakerWebSiteCaption()
{
    QString site = QLatin1String(kMakerWebSite);
    site.remove(QStringLiteral("https://"));
    return site;
}

void OpenMakerWebSite()
{
    if (webforms::Session* s = webforms::Session::current())
        s->addLocation(QLatin1String(kMakerWebSite));
}

void ReturnToOpener(const FamilyPolicy& family)
{
    const core::TIWUserSession* s = core::UserSession();
    ShowPage(family, s && s->a_Auth && s->a_TipForm == 1 ? PageKind::Desktop : PageKind::Logon);
}

void HelpController::Create()
{
    const core::TIWUserSession* s = core::UserSession();
    if (s) {
        if (c_.header)
            ApplyCaptions(*s, {{*c_.header, 1, QStringLiteral("Help")}});
        ApplyCaptions(*s, {{*c_.buttons[0], 2, QStringLiteral("HTML user guide")},
                           {*c_.buttons[1], 3, QStringLiteral("PDF user guide")},
                           {*c_.buttons[2], 4, QStringLiteral("HTML installation guide")},
                           {*c_.buttons[3], 5, QStringLiteral("PDF installation guide")},
                           {*c_.buttons[4], 6, QStringLiteral("Client Vandrel")},
                           {*c_.buttons[5], 7, QString::fromUtf8("Închide")}});
        if (c_.notice) {
            c_.notice->setCaption(SlotText(*s, 6, QStringLiteral("Client Vandrel")));
            c_.notice->setNotesHtml(TextHtml(InstallerMissing()));
            c_.notice->setButtons({SlotText(*s, 7, QString::fromUtf8("Închide"))});
        }
    }
    c_.buttons[4]->setEnabled(s && s->a_Auth);
}

void HelpController::Installer()
{
    if (!SendInstaller() && c_.notice)
        c_.notice->show();
}

QString HelpController::InstallerMissing()
{
    const QString fallback = QStringLiteral("The installer of the desktop client is not available on this server.");
    const core::TIWUserSession* s = core::UserSession();
    return s ? SlotText(*s, kInstallerMissingSlot, fallback) : fallback;
}

QString HelpController::ManualUrl(const QString& s_url, int i_tip, int language)
{
    static const char* const kPaths[] = {"/Help/%1/index.htm", "/Help/%1/Vandrel.pdf", "/HelpClient/%1/index.htm",
                                         "/HelpClient/%1/Client_Vandrel.pdf"};
    if (i_tip < 0 || i_tip > 3)
        return {};
    // The scheme, host and port of the request, also when it names no port.
    return core::TIWSetup::GetURLBaseFull(s_url) + QString::fromLatin1(kPaths[i_tip]).arg(language);
}

QString HelpController::GetURLBase(const QString& s_url, int i_tip) const
{
    const core::TIWUserSession* s = core::UserSession();
    return s ? ManualUrl(s_url, i_tip, s->a_Language) : QString();
}

void HelpController::OpenManual(int i_tip) const
{
    webforms::Session* ws = webforms::Session::current();
    if (!ws)
        return;
    const QString url = GetURLBase(ws->applicationUrl(), i_tip);
    if (!url.isEmpty())
        ws->redirect(url);
}

QString HelpController::InstallerPath()
{
    const QString relative = QStringLiteral("Files/Setup/") + QLatin1String(kInstallerName);
    if (core::DataConnection && !core::DataConnection->AppFolder.isEmpty()) {
        const QString own = core::DataConnection->AppFolder + relative;
        if (QFileInfo(own).isFile())
            return own;
    }
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + relative;
}

bool HelpController::SendInstaller() const
{
    const core::TIWUserSession* s = core::UserSession();
    webforms::Session* ws = webforms::Session::current();
    if (!s || !ws || !s->a_Auth)
        return true;
    const QString path = InstallerPath();
    if (!QFileInfo(path).isFile())
        return false;
    ws->sendFile(path, false);
    return true;
}

void CreateAbout(const FamilyPolicy& family, const AboutControls& c)
{
    const core::TIWUserSession* s = core::UserSession();
    if (!s)
        return;
    if (c.header)
        ApplyCaptions(*s, {{*c.header, 1, QStringLiteral("About")}});
    ApplyCaptions(*s, {{c.ok, 6, QStringLiteral("OK")}});
    SetCaption(c.version, (s->a_px[2].isEmpty() ? QStringLiteral("Version") : s->a_px[2]) + QLatin1String(kVersion));
    if (c.icon)
        c.icon->setPicture(family.pictures + QStringLiteral("icon_about.png"));
}

void RenderAbout(webforms::Form& page)
{
    if (const core::TIWUserSession* s = core::UserSession())
        page.setTitle(s->a_px[1]);
}

}  // namespace vandrel::pages
