/*
 * Looks up a login in the settings file's Users table, turns a user type into rights and decides
 * which actions are enabled. A type found by the lookup can go to rightsOfType(), and enabledBy()
 * then applies two flags to the switch that actionRules() gives each action. Nothing here keeps
 * logon state, so callers pass it in.
 */
#include "admin_logon.h"

#include "password_hash.h"
#include "settings_file.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace vandrel::desktop {

namespace {

bool isPasswordHash(const QString& s)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hex.match(s).hasMatch();
}

}  // namespace

// A failed query gives the same empty result as a wrong password. C3 is returned without being
// tested here.
std::optional<AdministratorRow> findAdministrator(SettingsFile& file, const QString& login, const QString& password)
{
    if (login.isEmpty() || password.isEmpty())
        return std::nullopt;
    QSqlQuery q(file.database());
    q.prepare(QStringLiteral("SELECT C0, C1, C2, C3 FROM Users WHERE C0 = ? AND C1 = ? ORDER BY rowid"));
    q.addBindValue(login);
    q.addBindValue(GetPassword(password));
    if (!q.exec())
        return std::nullopt;
    while (q.next()) {
        // A matching row counts only if C1 has the form of a hash, 32 hexadecimal digits.
        // Otherwise the search goes on to the next row in rowid order.
        if (!isPasswordHash(q.value(1).toString()))
            continue;
        return AdministratorRow{q.value(0).toString(), q.value(2).toString(), q.value(3).toString()};
    }
    return std::nullopt;
}

std::optional<Rights> rightsOfType(const QString& type)
{
    if (type == QLatin1String("Administrator"))
        return Rights{true, true};
    if (type == QLatin1String("User"))
        return Rights{true, false};
    // The comparison is exact, so "administrator" has no rights at all.
    return std::nullopt;
}

const std::vector<ActionRule>& actionRules()
{
    static const std::vector<ActionRule> rules = {
        {"Action1", ActionSwitch::LoggedOut},      {"Action2", ActionSwitch::LoggedOn},
        {"Action4", ActionSwitch::LoggedOn},       {"Action5", ActionSwitch::LoggedOn},
        {"Action6", ActionSwitch::LoggedOn},       {"Action24", ActionSwitch::LoggedOn},
        {"Action9", ActionSwitch::LoggedOn},       {"Action7", ActionSwitch::Administrator},
        {"Action10", ActionSwitch::Administrator}, {"Action25", ActionSwitch::Administrator},
        {"Action26", ActionSwitch::Administrator}, {"Action27", ActionSwitch::Administrator},
        // Starting and stopping the web server is an administrator's; the
        // buttons show its state to everyone.
        {"Action8", ActionSwitch::Administrator},  {"Action17", ActionSwitch::Administrator},
        {"Action3", ActionSwitch::Always},         {"Action13", ActionSwitch::Always},
        {"Action14", ActionSwitch::Always},        {"Action15", ActionSwitch::Always},
        {"Action16", ActionSwitch::Always},        {"Action11", ActionSwitch::Always},
    };
    return rules;
}

// With ax true and bx false, LoggedOn gives true, while LoggedOut and Administrator give false.
bool enabledBy(ActionSwitch when, bool ax, bool bx)
{
    switch (when) {
    case ActionSwitch::LoggedOut:
        return !ax;
    case ActionSwitch::LoggedOn:
        return ax;
    case ActionSwitch::Administrator:
        return bx;
    case ActionSwitch::Always:
        break;
    }
    return true;
}

}  // namespace vandrel::desktop
