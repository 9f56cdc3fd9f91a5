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

    void Action1Execute() override;
    void Action2Execute() override;
    void showDatabaseError(QWidget* parent, const QString& error) override;

signals:
    // A logon reply has been handled (accepted or not).
    void loggedOn(bool accepted);

protected:
    // The gates of the phonebook and users actions: a refusal says nothing.
    void showModal(const QString& name) override;

private:
    void accepted(const LogonReply& reply);
    QString shaped(const QString& text);

    ClientLogon logon_;
};

}  // namespace vandrel::client
