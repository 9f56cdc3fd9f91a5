/*
 * Follows a logon from the typed name and password to the actions it enables. The lookup finds a
 * user row by login and hashed password, the row's type gives the rights, and a rule table turns
 * logged-on and administrator into enabled or disabled. Only the lookup needs a database; the
 * other two are plain functions of their arguments. A refused login or unknown type comes back as
 * an empty optional, and texts are compared with case throughout.
 */
#include "admin_logon.h"

#include "password_hash.h"
#include "settings_file.h"
#include "test_support.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include <array>
#include <map>

using namespace vandrel;
using namespace vandrel::desktop;

TEST(AdministratorLogon, FindsOnlyAMatchingHashedRow)
{
    test::TempAppFolder folder;
    SettingsFile file(folder.dataFolder() + "/MainDatabase.dbe");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.ensureAdministratorsTable());
    QSqlQuery q(file.database());
    // Prepared once and run for each row. C0 is the login, C1 the password as stored, C2 the type
    // and C3 the name.
    q.prepare("INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES (?, ?, ?, ?, '1')");
    const QString rows[][4] = {
        {"admin", GetPassword("parola"), "Administrator", "Ana Pop"},
        {"ion", GetPassword("x"), "User", "Ion"},
        // A password kept in clear text: never a match, even when typed as stored.
        {"legacy", "parola", "Administrator", "Old"},
        {"lower", GetPassword("x").toLower(), "Administrator", "Lower"},
    };
    for (const auto& r : rows) {
        // Values fill the placeholders in the order added, and exec starts the count again, so
        // each row must supply exactly four.
        for (const QString& v : r)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }

    // An empty type means that no row may be found. "ion" and "lower" share the password x, so
    // only the letter case of the stored hash sets them apart.
    struct Case {
        const char* name;
        QString login, password;
        std::optional<QString> type;
    } cases[] = {
        {"administrator", "admin", "parola", "Administrator"},
        {"user", "ion", "x", "User"},
        {"wrong password", "admin", "Parola", std::nullopt},
        {"login compared as typed", "Admin", "parola", std::nullopt},
        {"empty password", "admin", "", std::nullopt},
        {"empty login", "", "parola", std::nullopt},
        {"clear-text row", "legacy", "parola", std::nullopt},
        {"hash stored in lower case is not the stored form", "lower", "x", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto row = findAdministrator(file, c.login, c.password);
        EXPECT_EQ(row ? std::optional<QString>(row->type) : std::nullopt, c.type) << c.name;
    }
    EXPECT_EQ(findAdministrator(file, "admin", "parola")->name, "Ana Pop");
}

TEST(AdministratorLogon, RightsOfTheUserType)
{
    EXPECT_TRUE(rightsOfType("Administrator")->administrator);
    // A plain user is logged on without being administrator; the two rights are separate flags.
    EXPECT_TRUE(rightsOfType("User")->loggedOn);
    EXPECT_FALSE(rightsOfType("User")->administrator);
    // An unknown type gives no rights object at all, rather than one with both flags off.
    EXPECT_FALSE(rightsOfType("administrator")) << "compared with case";
    EXPECT_FALSE(rightsOfType("ADMINISTRATOR"));
    EXPECT_FALSE(rightsOfType(""));
}

TEST(AdministratorLogon, ActivareEnablesByState)
{
    // logged out, user, administrator
    const std::map<QString, std::array<bool, 3>> expected = {
        {"Action1", {true, false, false}},  {"Action2", {false, true, true}},  {"Action4", {false, true, true}},
        {"Action5", {false, true, true}},   {"Action6", {false, true, true}},  {"Action24", {false, true, true}},
        {"Action9", {false, true, true}},   {"Action7", {false, false, true}}, {"Action10", {false, false, true}},
        {"Action25", {false, false, true}}, {"Action26", {false, false, true}}, {"Action27", {false, false, true}},
        {"Action3", {true, true, true}},    {"Action8", {false, false, true}}, {"Action17", {false, false, true}},
        {"Action13", {true, true, true}},   {"Action14", {true, true, true}},  {"Action15", {true, true, true}},
        {"Action16", {true, true, true}},   {"Action11", {true, true, true}},
    };
    // Equal sizes reveal an action added to one table only; the lookup in the loop reveals a
    // renamed one.
    ASSERT_EQ(actionRules().size(), expected.size());
    // Pairs of logged on and administrator, in the order of the expected columns. Action1 is thus
    // enabled for the first pair only, Action7 for the last only.
    const std::pair<bool, bool> states[] = {{false, false}, {true, false}, {true, true}};
    for (const ActionRule& rule : actionRules()) {
        const auto it = expected.find(QLatin1String(rule.action));
        // Must be fatal, since the iterator is dereferenced next.
        ASSERT_NE(it, expected.end()) << rule.action;
        for (int s = 0; s < 3; ++s)
            EXPECT_EQ(enabledBy(rule.when, states[s].first, states[s].second), it->second[size_t(s)])
                << rule.action << " state " << s;
    }
}
