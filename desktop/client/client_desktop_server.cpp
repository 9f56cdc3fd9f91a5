/*
 * Puts a remote logon behind the shared desktop main window. Action1Execute takes the user and
 * password from the dialog and starts the exchange in logon_, which answers later through the
 * callbacks set in the constructor. An accepted reply fills UserRight, UserCNP and rights, and
 * Activare then narrows the enabled actions to what those rights open. showModal consults the same
 * fields again before a phonebook or the users window appears, and turns them into a policy for
 * it. Action2Execute closes the link and the database connection but leaves these fields standing
 * until the next accepted reply replaces them.
 */
#include "client_desktop_server.h"

#include "agenda_window.h"
#include "clock_status_bar.h"
#include "language_table.h"
#include "parola.h"
#include "plain_text.h"

#include "password_hash.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>

namespace vandrel::client {

using desktop::ActionSwitch;

namespace {

desktop::DesktopServerOptions mainWindowOptions(const ClientOptions& o)
{
    desktop::DesktopServerOptions d;
    d.appFolder = o.appFolder;
    d.singleInstance = o.singleInstance;
    d.instanceFolder = o.instanceFolder;
    d.splash = o.splash;
    d.openHelpPage = o.openHelpPage;
    d.programName = QLatin1String(ClientDesktopServer::kProgramName);
    d.instanceId = QStringLiteral("CLient Vandrel");
    d.instanceName = QStringLiteral("Client WEB");
    d.actionRules = ClientDesktopServer::clientActionRules();
    d.adminTools = false;
    d.pageHelp = {20, 30, 40, 50};
    d.styleMenu = QStringLiteral("AdvPreviewMenu1Item5");
    d.phonebookGroupListsUsers = false;
    d.contextMenuName = QStringLiteral("AdvPopupMenu1");
    d.contextMenuCloseItem = true;
    return d;
}

// The help contexts of the client's phonebook windows.
int agendaHelp(const desktop::AgendaMember& m)
{
    // The order decides: a temporary phonebook gets 100 whatever its other fields say, and the
    // table name counts only for one that is neither temporary nor personal.
    if (m.temporary)
        return 100;
    if (m.personal)
        return 70;
    return m.table == QLatin1String("InternalAgenda") ? 80 : 90;
}

}  // namespace

const std::vector<desktop::ActionRule>& ClientDesktopServer::clientActionRules()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Action1 and Action2 have opposite switches because their handlers log on and log off.
    static const std::vector<desktop::ActionRule> rules = {
        {"Action1", ActionSwitch::LoggedOut}, {"Action2", ActionSwitch::LoggedOn},  {"Action4", ActionSwitch::LoggedOn},
        {"Action5", ActionSwitch::LoggedOn},  {"Action6", ActionSwitch::LoggedOn},  {"Action24", ActionSwitch::LoggedOn},
        {"Action10", ActionSwitch::LoggedOn}, {"Action3", ActionSwitch::Always},    {"Action7", ActionSwitch::Always},
        {"Action9", ActionSwitch::Always},    {"Action13", ActionSwitch::Always},   {"Action14", ActionSwitch::Always},
        {"Action15", ActionSwitch::Always},   {"Action16", ActionSwitch::Always},   {"Action11", ActionSwitch::Always},
    };
    return rules;
}

// The base is built before logon_ and the other members exist, which is why its options come from
// a free function that reads only the argument.
ClientDesktopServer::ClientDesktopServer(ClientOptions options) : TDesktopServer(mainWindowOptions(options))
{
    desktop::DesktopState& s = state();
    s.setLanguageTables(desktop::clientLanguageTable(), desktop::clientMessageTable());
    logon_.protocolKey = options.protocolKey;
    logon_.connectPollMs = options.connectPollMs;
    logon_.timeoutMs = options.timeoutMs;
    logon_.closeMs = options.closeMs;
    // The file name is appended without a separator, so AppFolder has to end with one.
    logon_.rootFile = s.AppFolder + QStringLiteral("Root.pem");
    // With user name "ana", kLoggedOn shows its text followed by ": ana", while the other messages
    // put a space before the detail. An empty detail adds nothing.
    logon_.onStatus = [this](int message, const QString& detail) {
        const QString joint = detail.isEmpty()                     ? QString()
                              : message == ClientLogon::kLoggedOn ? QStringLiteral(": ")
                                                                  : QStringLiteral(" ");
        statusPanel(2)->setText(shaped(state().Mesaje[size_t(message)] + joint + detail));
    };
    logon_.onBox = [this](int message, const QString& detail) {
        QString text = state().Mesaje[size_t(message)];
        if (!detail.isEmpty())
            text += QLatin1Char(' ') + detail;
        // exec() runs its own event loop, so the logon's timers and sockets go on working while
        // the box is open. The code after onBox in ClientLogon::handle waits until the user closes
        // it.
        desktop::PlainMessageBox box(QMessageBox::Critical, windowTitle(), shaped(text), QMessageBox::Ok, this);
        box.exec();
    };
    logon_.openDatabase = [this](const db::PhonebookParams& params) { return state().ConnectUniConnection1(params); };
    // The dropped argument says whether the database opened. The user is logged on either way, and
    // showModal later holds back the windows that need the connection.
    logon_.onAccepted = [this](const LogonReply& reply, bool) { accepted(reply); };
    logon_.onRejected = [this](const LogonReply&) { emit loggedOn(false); };
}

QString ClientDesktopServer::shaped(const QString& text)
{
    return desktop::DesktopState::Afisare_traducere(text, 1, state().ForceRightToLeft);
}

bool ClientDesktopServer::administrator() { return isAdministrator(state().UserRight); }

bool ClientDesktopServer::rightsOpen(desktop::DesktopForm* form) const
{
    // A null form or a window of another type falls through to true, so actions without a right of
    // their own are left alone.
    if (auto* agenda = form ? dynamic_cast<desktop::TAgenda*>(form) : nullptr) {
        const desktop::AgendaMember& m = agenda->member();
        return m.temporary ? rights.DreptAccesPersonala || rights.DreptAccesInterna || rights.DreptAccesComuna
               : m.personal ? rights.DreptAccesPersonala
               : m.table == QLatin1String("InternalAgenda") ? rights.DreptAccesInterna
                                                             : rights.DreptAccesComuna;
    }
    if (form && dynamic_cast<desktop::TUtilizatori*>(form))
        return !rights.DreptRestrictionat;
    return true;
}

void ClientDesktopServer::Activare(bool ax, bool bx)
{
    // The inherited switching goes first because the loop below only disables: it takes away from
    // what the base enabled and never grants. With ax false there is nothing to narrow.
    TDesktopServer::Activare(ax, bx);
    if (!ax)
        return;
    for (const auto& [actionName, windowName] : actionWindows())
        if (QAction* a = action(actionName); a && !rightsOpen(window(windowName)))
            a->setEnabled(false);
}

// Returns as soon as the exchange is started; the outcome arrives later in accepted or onRejected.
// A cancelled or failed dialog leaves the previous user and password untouched.
void ClientDesktopServer::Action1Execute()
{
    auto* dialog = dynamic_cast<desktop::TParola*>(window(QStringLiteral("Parola")));
    if (!dialog)
        return;
    dialog->exec();
    if (!dialog->LoginOK)
        return;
    desktop::DesktopState& s = state();
    s.User = dialog->LoginUser;
    UserPassword = dialog->LoginPassword;
    // Read at each logon, so values saved in the options dialog count from the next attempt. The
    // names and defaults must match those in client_optiuni.cpp.
    logon_.serverIp = s.GetParam_String(QStringLiteral("Server IP address"), QStringLiteral("127.0.0.1"));
    logon_.port = s.GetParam_String(QStringLiteral("Port connection"), QStringLiteral("9090"));
    logon_.nat = s.GetParam_Boolean(QStringLiteral("NAT"), false);
    logon_.logon(s.User, UserPassword);
}

// rights must be filled before Activare, which reads them through rightsOpen. The signal goes
// last, so its receivers find the fields and buttons already settled.
void ClientDesktopServer::accepted(const LogonReply& reply)
{
    desktop::DesktopState& s = state();
    s.UserName = reply.userName;
    s.UserRight = reply.userRight;
    Drepturi = reply.drepturi.size() < 7 ? QStringLiteral("0000000") : reply.drepturi;
    UserCNP = reply.userCnp;
    rights = ClientRights::fromString(reply.drepturi);
    Activare(true, administrator());
    emit loggedOn(true);
}

void ClientDesktopServer::Action2Execute()
{
    logon_.logoff();
    Activare(false, false);
    state().DisconnectUniConnection1();
    statusPanel(2)->setText(QStringLiteral(" "));
}

// Needs the rights of the current logon. With "1000000" the personal phonebook opens but is
// read-only, since only the first position is set. A temporary phonebook returns early and keeps
// the policy's defaults for the rest.
desktop::AgendaPolicy ClientDesktopServer::agendaPolicy(const desktop::AgendaMember& member)
{
    desktop::AgendaPolicy p;
    p.connectFromSettings = false;
    p.helpContext = agendaHelp(member);
    if (member.temporary)
        return p;
    if (member.personal) {
        p.readOnly = !rights.DreptEditarePersonala;
        if (!administrator()) {
            // Kept for the rest of the logon.
            if (UserCNP.trimmed().isEmpty())
                UserCNP = QLatin1String(kNoOwner);
            // Only users who are not administrators are tied to an owner; an administrator's
            // policy leaves fixedOwner at its default.
            p.fixedOwner = UserCNP;
        }
    } else if (member.table == QLatin1String("InternalAgenda")) {
        p.readOnly = !rights.DreptEditareInterna;
    } else {
        p.readOnly = !rights.DreptEditareComuna;
    }
    return p;
}

desktop::UsersPolicy ClientDesktopServer::usersPolicy()
{
    desktop::UsersPolicy p;
    const bool admin = administrator();
    p.canAdd = admin;
    p.canDelete = admin;
    p.canDeleteAll = false;
    // The typed password goes through GetPassword first, the same form the logon request carries.
    if (!admin)
        p.onlyLogon = desktop::UsersPolicy::Logon{state().User, GetPassword(UserPassword)};
    p.editor.typeOpen = false;
    p.editor.rightsOpen = admin;
    p.editor.smsPasswordOpen = false;
    p.editor.cleanForwardNumbers = false;
    p.helpContext = 110;
    return p;
}

// Checks the right, then the connection, then hands over the policy, and only then lets the base
// show the window, so it never appears under the policy of an earlier logon. Other windows go
// straight to the base.
void ClientDesktopServer::showModal(const QString& name)
{
    desktop::DesktopState& s = state();
    desktop::DesktopForm* form = window(name);
    if (!rightsOpen(form))
        return;
    if (auto* agenda = form ? dynamic_cast<desktop::TAgenda*>(form) : nullptr) {
        const desktop::AgendaMember& m = agenda->member();
        // A temporary phonebook skips the connection check, so it opens even when the database
        // could not be reached.
        if (!m.temporary) {
            ModNAT = s.GetParam_Boolean(QStringLiteral("NAT"), false);
            if (!s.UniConnection1Connected())
                return;
        }
        const desktop::AgendaPolicy policy = agendaPolicy(m);
        agenda->setPolicy(policy);
        // Add, edit, delete, delete all, import.
        for (int k : {1, 2, 3, 4, 6})
            agenda->Action(k)->setEnabled(!policy.readOnly);
    } else if (auto* users = form ? dynamic_cast<desktop::TUtilizatori*>(form) : nullptr) {
        ModNAT = s.GetParam_Boolean(QStringLiteral("NAT"), false);
        if (!s.UniConnection1Connected())
            return;
        users->setPolicy(usersPolicy());
    }
    TDesktopServer::showModal(name);
}

}  // namespace vandrel::client
