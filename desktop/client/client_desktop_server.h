#pragma once

// The desktop client's main window: the administration program's main window
// with the client's actions, texts and single-instance names, its logon going
// to the server's logon port instead of a local table, and the phonebook and
// users windows opened under the rights the server sent.

#include "client_logon.h"

#include "agenda_member.h"
#include "desktop_server.h"
#include "utilizatori.h"

namespace vandrel::client {

struct ClientOptions {
    QString appFolder;
    bool singleInstance = true;
    QString instanceFolder;  // empty: the user's runtime folder
    desktop::SplashTimings splash;
    std::function<void(const QString& path)> openHelpPage;
    // The installation's key of the logon protocol.
    QString protocolKey;
    // The logon's timers; tests shorten them.
    int connectPollMs = 200;
    int timeoutMs = 15000;
    int closeMs = 1000;
};

class ClientDesktopServer : public desktop::TDesktopServer {
    Q_OBJECT
public:
    static constexpr const char* kProgramName = "Client Vandrel";
    // A personal-phonebook owner no user has: a logon without a record key
    // sees no personal contacts.
    static constexpr const char* kNoOwner = "Vandrel_1234567890";

    explicit ClientDesktopServer(ClientOptions options);

    // The ribbon actions with their switch: the options, texts, styles, help
    // and about never depend on the logon.
    static const std::vector<desktop::ActionRule>& clientActionRules();

    ClientLogon& logon() { return logon_; }

    // What the accepted logon gave; kept until the next one.
    QString UserPassword;  // memory only; the users window finds the own row by it
    QString Drepturi = QStringLiteral("0000000");
    QString UserCNP;
    ClientRights rights;
    // "NAT" as last read when a phonebook or the users window was opened.
    bool ModNAT = false;

    bool administrator();
    // What the windows are allowed under the logon.
    desktop::AgendaPolicy agendaPolicy(const desktop::AgendaMember& member);
    desktop::UsersPolicy usersPolicy();

    // Logged on, the phonebook and users buttons the rights do not open are
    // disabled, so that none looks usable and does nothing.
    void Activare(bool ax, bool bx) override;
    void Action1Execute() override;
    void Action2Execute() override;

signals:
    // A logon reply has been handled (accepted or not).
    void loggedOn(bool accepted);

protected:
    // The gates of the phonebook and users actions: a refusal says nothing
    // (the buttons are disabled). A phonebook opened without its edit right
    // shows its add, edit, delete, delete all and import disabled.
    void showModal(const QString& name) override;

private:
    // Whether the rights open a window: a phonebook its access right (the
    // temporary one any of them), the users window an unrestricted user.
    bool rightsOpen(desktop::DesktopForm* form) const;
    void accepted(const LogonReply& reply);
    QString shaped(const QString& text);

    ClientLogon logon_;
};

}  // namespace vandrel::client
