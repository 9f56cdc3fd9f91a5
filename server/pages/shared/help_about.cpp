#include "help_about.h"

#include "data_connection.h"
#include "server_controller.h"
#include "setup_page.h"
#include "user_session.h"

#include "webforms/control.h"
#include "webforms/session.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vandrel::pages {

void ReturnToOpener(const FamilyPolicy& family)
{
    const core::TIWUserSession* s = core::UserSession();
    ShowPage(family, s && s->a_Auth && s->a_TipForm == 1 ? PageKind::Desktop : PageKind::Logon);
}

void HelpController::Create(webforms::Control& installerButton)
{
    const core::TIWUserSession* s = core::UserSession();
    installerButton.setEnabled(s && s->a_Auth);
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

}  // namespace vandrel::pages
