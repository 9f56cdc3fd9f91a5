#pragma once

// The user's own settings, shared by every family's Settings page: the
// eighteen DSS keys, the eight option switches, the refresh, session and
// list-window numbers and the forwarding of the three telephones, as stored
// in the option lines of Users.C5 and as the session and the telephone-line
// module take them. The family's page owns the controls and hands them over
// in SettingsControls; its handlers call SettingsController.

#include "option_lines.h"
#include "shared/logic/family.h"
#include "user_session.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace vandrel::core {
class TIWUserSession;
}
namespace vandrel::webforms {
class CheckBox;
class Control;
class Edit;
}  // namespace vandrel::webforms

namespace vandrel::pages {

// A number typed on the page: the default when it is not a number, else
// held in its range. The session's list loaders and the desktop timer rely
// on these ranges (a window of 5 to 500 rows, a refresh of at least one
// second, a session time-out of at least one minute).
struct NumberRange {
    int fallback;
    int min;
    int max;
    int take(const QString& typed) const { return take(typed, fallback); }
    // With another default for a text that is not a number.
    int take(const QString& typed, int otherFallback) const;
};
inline constexpr NumberRange kRefreshSeconds{15, 1, 3600};
inline constexpr NumberRange kSessionMinutes{20, 1, core::TIWUserSession::kMaxSessionMinutes};
inline constexpr NumberRange kListRows{30, 5, 500};

// One user's settings as the page shows them.
struct UserSettings {
    // Key k (1..18) at index k-1.
    std::array<QString, 18> extensions;
    std::array<QString, 18> labels;
    // Options 1..8 of the options line: CTI mode, mobility, history,
    // monitoring, simple monitoring, local settings, refresh on, expiry on.
    std::array<bool, 8> options{true, true, true, true, true, true, true, true};
    // The edits' texts: refresh seconds, session minutes, list rows.
    QString refresh = QStringLiteral("1");
    QString sessionTime = QStringLiteral("30");
    QString listRows = QStringLiteral("50");
    // DeskPhone, SoftPhone, MobilePhone.
    std::array<bool, 3> forward{true, true, true};
    std::array<QString, 3> forwardNumbers;

    // The page's design state, kept where the stored lines say nothing.
    static UserSettings design() { return {}; }

    // The stored option lines over base: each line present replaces what it
    // holds; numbers outside their range are brought into it, forward
    // numbers cleaned.
    static UserSettings fromStored(const QString& c5, UserSettings base = design());
    // The four lines as stored, each ended by CR LF: keys as typed (less line
    // breaks and field markers, which would break the record), flags "1" or
    // "0", the numbers taken into their ranges, forward numbers cleaned.
    QString storedText() const;
    // The lines as storedText writes them.
    UserOptionLines lines() const;
    // "[1]f1[2]f2[3]f3[4]n1[5]n2[6]n3[7]" for TIWUserSession::ActualizeazaDivert.
    QString forwardRecord() const;
};

// Users.C5 of the user's row: ok false when the database fails, text
// nullopt when the row is missing.
struct StoredOptions {
    bool ok = false;
    std::optional<QString> text;
};
StoredOptions ReadStoredOptions(const QString& userCnp);
// Writes Users.C5 of the user's row; false on a failure.
bool StoreOptions(const QString& userCnp, const QString& c5);

struct SettingsControls {
    // IWEditTel1 .. IWEditTel36: key k's extension at 2k-2, its label at 2k-1.
    std::array<webforms::Edit*, 36> keys;
    // Switches 1..11 (on/off buttons or check boxes): options 1..8, then
    // forwarding of the DeskPhone, SoftPhone and MobilePhone.
    std::array<webforms::CheckBox*, 11> switches;
    // IWEdit1 .. IWEdit6: refresh, session time, list rows, three forward numbers.
    std::array<webforms::Edit*, 6> numbers;
};

// The captions of the page's texts (group 5): the header, the two columns
// of the keys, the eleven switches (their own captions or labels beside
// them) and the list rows' label; the title's fallback.
struct SettingsCaptions {
    webforms::Control* header;      // IWLabelHeader; null where the page title alone says it
    webforms::Control& extensions;  // IWLabel1
    webforms::Control& labels;      // IWLabel2
    std::array<webforms::Control*, 11> switches;
    webforms::Control& listRows;
};
void ShowSettingsCaptions(const core::TIWUserSession& session, const SettingsCaptions& c);
QString SettingsTitle();
// The menu's three texts (setup, save, close), their slots filled.
std::array<QString, 3> SettingsMenuTexts(core::TIWUserSession& session);

struct SettingsBehaviour {
    // The save sets the running session's time-out to the new session time
    // (otherwise it takes effect at the next logon).
    bool saveAppliesTimeout = true;
    // What the save takes for a refresh, session time and list rows that
    // are not numbers (the ranges apply afterwards); the loads keep the
    // ranges' own defaults.
    std::array<int, 3> saveFallbacks{kRefreshSeconds.fallback, kSessionMinutes.fallback, kListRows.fallback};
    // Options 1..8 as the page shows them before a load (and keeps where the
    // stored lines say nothing).
    std::array<bool, 8> designOptions = UserSettings::design().options;
};

class SettingsController {
public:
    SettingsController(const FamilyPolicy& family, SettingsControls controls, SettingsBehaviour behaviour = {});

    // The stored option lines of the session's user into the controls.
    void Parametri();
    // Switch 7..11 toggled: its edit becomes editable or read-only.
    void SwitchToggled(int n);
    // Writes C5, hands the options to the running session, sets the
    // forwarding and (per behaviour) the session time-out. The page stays.
    // After a load that the database refused nothing is written: the page
    // shows its design state, not the user's options.
    void Save();
    // Back to the desktop with the GSM and SMS modes of the current cookies
    // and the options in force.
    void Close();
    // The menu Setup, Save, Close; the Setup page is the family's to show.
    void MenuClick(int index, const std::function<void()>& showSetup);
    // Enter in any of the texts runs the page's save: the event kind (with
    // arg) of control.
    void SaveOnEnter(const webforms::Control& control, const QString& kind, const QString& arg = {});

    // What the controls hold now.
    UserSettings current() const;
    void show(const UserSettings& s);

private:
    void applyEditability();
    // A forward number's box is open whatever its switch where the browser
    // runs no script: there the switch takes effect only when the page is
    // posted, and the user could type the number only after a first save.
    static bool opensWithoutSwitch();
    // A restricted user's forwards are never applied; the page does not offer them.
    bool restricted() const;

    const FamilyPolicy& family_;
    SettingsControls c_;
    SettingsBehaviour behaviour_;
    bool loadFailed_ = false;
    // What the page showed after the load or the last save: a save keeps
    // its forward numbers where their switch is off.
    UserSettings shown_;
};

}  // namespace vandrel::pages
