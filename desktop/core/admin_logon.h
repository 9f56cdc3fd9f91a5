#pragma once

// The administrators' logon of the desktop administration program and the
// ribbon actions each logon state enables.

#include <QString>

#include <optional>
#include <vector>

namespace vandrel {
class SettingsFile;
}

namespace vandrel::desktop {

inline const QString kNoRights = QStringLiteral("Fara drepturi");

// A row of the settings file's table "Users" (the program's administrators).
struct AdministratorRow {
    QString login;  // C0
    QString type;   // C2: "Administrator" or "User"
    QString name;   // C3
};

// The row whose login equals `login` and whose password hash equals the hash
// of `password`. Refused without a lookup: an empty login or password; never
// matched: a row whose stored hash is not 32 hexadecimal digits (a password
// kept in clear text by an older tool). Nothing on any failure.
std::optional<AdministratorRow> findAdministrator(SettingsFile& file, const QString& login, const QString& password);

// What a user type enables: exactly "Administrator" everything, exactly
// "User" the phonebooks and the texts, any other text nothing.
struct Rights {
    bool loggedOn = false;  // ax
    bool administrator = false;  // bx
};
std::optional<Rights> rightsOfType(const QString& type);

// When a ribbon action is enabled.
enum class ActionSwitch { LoggedOut, LoggedOn, Administrator, Always };

struct ActionRule {
    const char* action;
    ActionSwitch when;
};

// The ribbon actions of the main window with their switch, in the order the
// table of rights lists them; the always-enabled ones last.
const std::vector<ActionRule>& actionRules();

// Whether an action with rule `when` is enabled by Activare(ax, bx).
bool enabledBy(ActionSwitch when, bool ax, bool bx);

}  // namespace vandrel::desktop
