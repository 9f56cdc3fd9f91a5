#pragma once

// The logon page of every family: reads the browser's page cookies into the
// session, offers a remembered logon, checks a login and a password against
// the Users table, loads the user's rights and options, writes the
// remembered-logon cookies and opens the family's desktop page.
//
// The login matches as the desktop-client logon server matches it: without
// regard to case (through the dialect's lower()), the password hash
// exactly; so a user who can log on in one place can log on in the other.

#include "logon_tokens.h"
#include "shared/logic/family.h"

#include <QString>

#include <optional>

namespace vandrel::webforms {
class CheckBox;
class Control;
class Edit;
}  // namespace vandrel::webforms

namespace vandrel::pages {

struct LogonControls {
    webforms::Edit& login;        // TIWUserName
    webforms::Edit& password;     // TIWPassword, masked
    webforms::Control& message;   // TIWHTMLLabel3, the failure line
    webforms::CheckBox& saveAuth; // IWSaveAuth
};

class LogonController {
public:
    // What the password field shows while a remembered logon is offered;
    // the field itself stays empty, so the token never reaches the page.
    static const QString kRememberedPlaceholder;

    LogonController(const FamilyPolicy& family, LogonControls controls);

    // The create steps after the page's texts are loaded (StartPageCreate):
    // dial and device cookies, empty fields, a_TipMesaj and a_TipForm 0,
    // and the remembered logon of the SaveAuth, UserName and Password cookies.
    void Create();
    // The logon button: on success the family's desktop page is shown.
    void Logon();
    // The exit image: the session ends with the closing page.
    void Exit();

    bool offersRememberedLogon() const { return remembered_.has_value(); }

    // The device a user agent names, for families that show one.
    static QString DeviceNameFromUserAgent(const QString& userAgent);
    // The closing page of the exit.
    static QString SessionClosedPage();

private:
    void forgetRemembered();

    const FamilyPolicy& family_;
    LogonControls c_;
    std::optional<core::LogonTokens::User> remembered_;
    QString rememberedLogin_;
};

}  // namespace vandrel::pages
