/*
 * Checks user administration on the phone: listing, adding, editing and deleting users, and what
 * such changes do to sessions that are already running. Tests usually work through the simulated
 * browser, from logon over the desktop to the Users page, and then read the Users table past the
 * page to see what was written. Where the rules themselves matter, they call the shared functions
 * behind the page directly with a session object. An action takes two steps, a menu button that
 * starts it and a second button that carries it out, and an edit or a delete needs an entry
 * selected first.
 */
#include "iphone/tests/iphone_fixture.h"

#include "iphone/iphone_desktop.h"
#include "iphone/iphone_logon.h"
#include "iphone/iphone_users.h"
#include "logon_tokens.h"
#include "rights_record.h"
#include "secrets.h"
#include "shared/logic/users_admin.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;
using iphone::TIWiPhoneDesktop;
using iphone::TIWiPhoneLogon;
using iphone::TIWiPhoneUsers;

namespace {

// One Users row as stored: login, password hash, shown name, kind of user, the rights record with
// its numbered fields, and the settings text.
struct Row {
    QString c0, c1, c2, c3, c4, c5;
};

// Helpers shared by the page tests. In the page's button menu, 1 sorts, 3 and 7 move to the next
// and previous window, 4 adds, 5 edits, 6 deletes and 2 closes.
class Users : public IPhoneTest {
protected:
    // Logs the user on and opens the Users page from the desktop's menu.
    TIWiPhoneUsers& openUsersAs(const QString& login, const QString& password = QStringLiteral("pw"))
    {
        logOnAs(login, password);
        browser.click(browser.form<TIWiPhoneDesktop>().TIWAdvImage7);
        return browser.form<TIWiPhoneUsers>();
    }

    // Creates the administrator as well, so a test that wants special rights has to fill
    // adminRights before the call, and one that calls this must not add the login admin itself.
    TIWiPhoneUsers& asAdmin()
    {
        adminCnp = addUser("admin", "pw", "Administrator", adminRights, {}, "Admin");
        return openUsersAs("admin");
    }

    // Gives nullopt both when the query fails and when no row has the key. Tests that dereference
    // the result directly rely on the row being there.
    std::optional<Row> row(const QString& cnp)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare("SELECT C0, C1, C2, C3, C4, C5 FROM Users WHERE CNP = ?");
        q.addBindValue(cnp);
        if (!op.exec(q) || !q.next())
            return std::nullopt;
        return Row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                   q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    }

    // Compares the login exactly as stored, case included, and gives a null string when there is
    // no such user.
    QString keyOf(const QString& login)
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare("SELECT CNP FROM Users WHERE C0 = ?");
        q.addBindValue(login);
        return op.exec(q) && q.next() ? q.value(0).toString() : QString();
    }

    // The condition is joined into the statement as text, and its question marks are filled from
    // values in order. A failed query gives -1, so it cannot pass for an empty table.
    int count(const QString& table, const QString& where = {}, const QVariantList& values = {})
    {
        core::DbOperation op = data.database();
        QSqlQuery q = op.query();
        q.prepare("SELECT COUNT(*) FROM " + table + (where.isEmpty() ? QString() : " WHERE " + where));
        for (const QVariant& v : values)
            q.addBindValue(v);
        return op.exec(q) && q.next() ? q.value(0).toInt() : -1;
    }

    // Keeps the order of the list, so a comparison with it checks the sorting as well as the
    // content.
    QStringList captions(TIWiPhoneUsers& page)
    {
        QStringList out;
        for (const auto& item : page.TIWIPhoneList1.items())
            out << item.caption;
        return out;
    }

    // Opens the entry with this caption, as a tap on the list does.
    void tap(TIWiPhoneUsers& page, const QString& caption)
    {
        const auto& items = page.TIWIPhoneList1.items();
        for (int i = 0; i < int(items.size()); ++i) {
            // Captions are user names and need not be unique; the first match is tapped, so a test
            // should give its users different names.
            if (items[size_t(i)].caption == caption) {
                browser.clickItem(page.TIWIPhoneList1, i);
                return;
            }
        }
        // Marks the test as failed but lets it run on, so later failures in the same test may only
        // follow from this one.
        ADD_FAILURE() << "no entry " << caption.toStdString();
    }

    // Taps the entry and goes back to the list, so the menu can act on it.
    void select(TIWiPhoneUsers& page, const QString& caption)
    {
        tap(page, caption);
        browser.click(page.TIWIPhoneButton1);
    }

    // Back from the details to the list, where the edit region offers the action.
    void carryOut(TIWiPhoneUsers& page)
    {
        // An action must have been started from the menu before this, otherwise the edit region is
        // not there to confirm it.
        browser.click(page.TIWIPhoneButton1);
        browser.click(page.TIWSaveDelButton);
    }

    const SecretBox& box() { return *data.secrets(); }

    // Makes the browser the one that held these cookies (another user's).
    void useCookies(const QMap<QString, QString>& jar)
    {
        // Overwrites cookie by cookie and removes none, so a cookie the jar does not name keeps
        // its present value.
        for (auto it = jar.begin(); it != jar.end(); ++it)
            browser.setCookie(it.key(), it.value());
    }

    // Read by asAdmin() at the moment it creates the user; later changes have no effect on the
    // stored row.
    Rights adminRights;
    QString adminCnp;
};

}  // namespace

TEST_F(Users, TheListIsPagedInWindowsOfTheListSize)
{
    Options o;
    o.listRows = QStringLiteral("100");
    // The administrator is called User 000, so he takes the first place in the list and the 249
    // users added below make it 250 rows.
    adminCnp = addUser("admin", "pw", "Administrator", {}, o, "User 000");
    for (int i = 1; i < 250; ++i) {
        // Padding to three digits makes the order by name the same as the order by number; without
        // it User 10 would come before User 2.
        const QString name = QStringLiteral("User %1").arg(i, 3, 10, QChar('0'));
        addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, name);
    }
    TIWiPhoneUsers& page = openUsersAs("admin");

    // Positions count from 1 but names from 000, so window(101, 200) is User 100 to User 199.
    auto window = [&](int first, int last) {
        QStringList names;
        for (int i = first; i <= last; ++i)
            names << QStringLiteral("User %1").arg(i - 1, 3, 10, QChar('0'));
        return names;
    };
    struct Step {
        wf::Button* button;
        int first, last;
        bool previous, next;
    };
    // The second step forward would start at 201 and is held back to 151, so that the window stays
    // full: 250 - 100 + 1. Going back subtracts 100 from there, giving 51, and then stops at 1
    // instead of -49.
    const Step steps[] = {
        {nullptr, 1, 100, false, true},
        {&page.TIWIButtonMenu[3], 101, 200, true, true},
        {&page.TIWIButtonMenu[3], 151, 250, true, false},
        {&page.TIWIButtonMenu[7], 51, 150, true, true},
        {&page.TIWIButtonMenu[7], 1, 100, false, true},
    };
    for (const Step& s : steps) {
        if (s.button)
            browser.click(*s.button);
        EXPECT_EQ(captions(page), window(s.first, s.last)) << s.first;
        // The tag carries the entry's position in the whole list, not in the window.
        EXPECT_EQ(page.TIWIPhoneList1.items().front().tag, s.first);
        EXPECT_EQ(page.TIWIButtonMenu[7].isVisible(), s.previous) << s.first;
        EXPECT_EQ(page.TIWIButtonMenu[3].isVisible(), s.next) << s.first;
    }

    // Back a page, then a sort twice or a cancel: the first window again.
    browser.click(page.TIWIButtonMenu[3]);
    browser.click(page.TIWIButtonMenu[7]);
    browser.click(page.TIWIButtonMenu[1]);
    // The first sort click turns the order round, so the last name leads, while the button now
    // carries the picture for ascending order.
    EXPECT_EQ(captions(page).front(), "User 249");
    EXPECT_EQ(page.TIWIButtonMenu[1].picture(), "/Files/Phone/icon_agenda_asc.png");
    browser.click(page.TIWIButtonMenu[1]);
    EXPECT_EQ(captions(page), window(1, 100));
    // Starts an edit from the second window, so the cancel has a position to reset.
    browser.click(page.TIWIButtonMenu[3]);
    browser.click(page.TIWIButtonMenu[5]);
    browser.click(page.TIWIPhoneButton1);
    browser.click(page.TIWCancelButton2);
    EXPECT_EQ(captions(page), window(1, 100));
}

TEST_F(Users, WindowSizesOutsideTheLoadersRangeAreHeldInIt)
{
    // A bare session is enough here, as the loader is called without page or browser. It must be
    // an administrator's to see all twelve rows.
    core::TIWUserSession s(true, 1);
    s.a_Admin = true;
    for (int i = 0; i < 12; ++i)
        addUser(QStringLiteral("u%1").arg(i), "pw", "User", {}, {}, QStringLiteral("N%1").arg(i, 2, 10, QChar('0')));
    // Sizes 1, 0 and -3 are raised to five rows, while 9 lies within the range and is used as
    // given. With twelve users there is a next window in each case.
    for (const auto& [size, shown] : {std::pair{1, 5}, std::pair{0, 5}, std::pair{-3, 5}, std::pair{9, 9}}) {
        // The session remembers where the list stands, so it is put back to the start before the
        // loader runs again.
        s.a_DirRec = 0;
        const UsersWindow w = Utilizatori(s, 0, size, 1);
        EXPECT_EQ(int(w.entries.size()), shown) << size;
        EXPECT_TRUE(w.showNext);
    }
    s.a_DirRec = 0;
    // Far more than there are rows: the window simply holds all twelve.
    EXPECT_EQ(Utilizatori(s, 0, 100000, 1).entries.size(), 12u);
}

TEST_F(Users, AUserWhoIsNoAdministratorSeesHisOwnRowAndMayChangeOnlyHisNameLoginAndPassword)
{
    // A second row in the table, so that a list of one entry shows the restriction and not just an
    // empty database.
    addUser("admin", "pw", "Administrator");
    Rights mine;
    mine.desk = QStringLiteral("201");
    mine.personal = false;
    const QString cnp = addUser("ion", "pw", "User", mine, {}, "Ion Pop");
    // Taken before the page is opened, to prove later that the rights record was not touched.
    const Row before = *row(cnp);
    TIWiPhoneUsers& page = openUsersAs("ion");

    EXPECT_EQ(captions(page), QStringList{"Ion Pop"});
    EXPECT_EQ(page.IWEdit3.text(), "201");
    for (wf::Edit* e : {&page.IWEdit3, &page.IWEdit4, &page.IWEdit5, &page.IWEdit6, &page.IWEdit7})
        EXPECT_TRUE(e->isReadOnly()) << e->name().toStdString();
    for (wf::CheckBox* b : page.boxes())
        EXPECT_FALSE(b->isEnabled());

    // Add and delete are refused with the dialog on the render.
    for (wf::Button* refused : {&page.TIWIButtonMenu[4], &page.TIWIButtonMenu[6]}) {
        browser.click(*refused);
        EXPECT_TRUE(page.TIWAdvMessageDialog1.isVisible());
        EXPECT_TRUE(browser.last().body.contains("You don\u021Bt have rights for this operation"));
        EXPECT_FALSE(page.IWRegionEditDel.isVisible());
        // The dialog has to be closed before the next refused button is tried, and no operation
        // may be left pending in the session.
        browser.clickButton(page.TIWAdvMessageDialog1, 100);
        EXPECT_FALSE(page.TIWAdvMessageDialog1.isVisible());
        EXPECT_EQ(session().a_TipOperatie, 0);
    }

    // The edit: name, login and password change; rights posted anyway do not.
    browser.click(page.TIWIButtonMenu[5]);
    EXPECT_TRUE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Save");
    browser.type(page.IWEdit0, "Ion Popescu");
    browser.type(page.IWEdit1, "ionp");
    browser.type(page.IWEdit2, "new");
    // The edit is read-only and the box disabled, but the values are posted all the same, so it is
    // the server side that has to ignore them.
    browser.type(page.IWEdit3, "999");
    browser.check(page.IWCheckBox1, true);
    browser.click(page.TIWIPhoneButton1);
    // The caption already follows the typed name before anything is saved.
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ion Popescu");
    browser.click(page.TIWSaveDelButton);
    const Row after = *row(cnp);
    EXPECT_EQ(after.c0, "ionp");
    EXPECT_EQ(after.c1, GetPassword("new"));
    EXPECT_EQ(after.c2, "Ion Popescu");
    EXPECT_EQ(after.c4, before.c4);
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(session().a_ExtCTI1, "201");
    EXPECT_EQ(session().a_UserName, "Ion Pop") << "the session keeps the name it logged on with";

    // Directly too: no rights through the shared rules, and no other row.
    UserFields f = UserFields::fromEntry(page.TIWIPhoneList1.items().front().data);
    f.rights[0] = true;
    // The right is left out because the session is no administrator's, and the remaining fields
    // equal the stored row, so there is nothing to write.
    EXPECT_EQ(EditUser(session(), page.TIWIPhoneList1.items().front().data, f), UserChange::NothingToWrite);
    QStringList other = page.TIWIPhoneList1.items().front().data;
    // Everything but the key is still the user's own entry, so the refusal must come from
    // comparing the key with the session's user.
    other[user_line::kKey] = keyOf("admin");
    f.name = "Taken over";
    EXPECT_EQ(EditUser(session(), other, f), UserChange::Refused);
    EXPECT_EQ(row(keyOf("admin"))->c2, "admin name");
    EXPECT_EQ(DeleteUser(session(), other), UserChange::Refused);
    EXPECT_EQ(AddUser(session(), f), UserChange::Refused);
}

TEST_F(Users, AnAdministratorAddsAUserWithTheGatewayPasswordProtected)
{
    TIWiPhoneUsers& page = asAdmin();
    browser.click(page.TIWIButtonMenu[4]);
    // While a user is being added, the list gives way to this single entry and the details are
    // shown at once.
    EXPECT_EQ(captions(page), QStringList{"Add new user"});
    EXPECT_EQ(page.IWLabelInfo.caption(), "Add user");
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Add");
    EXPECT_TRUE(page.IWRegion2.isVisible());
    browser.type(page.IWEdit0, "Ana Pop");
    browser.type(page.IWEdit1, "ana");
    browser.type(page.IWEdit2, "secret");
    browser.type(page.IWEdit3, "202");
    browser.type(page.IWEdit6, "gwuser");
    browser.type(page.IWEdit7, "gw-pass");
    // Box 3 is field 6 of the rights record and box 8 is field 13, the two set to 1 in the record
    // expected below.
    browser.check(page.IWCheckBox3, true);
    browser.check(page.IWCheckBox8, true);
    carryOut(page);

    const QString cnp = keyOf("ana");
    ASSERT_FALSE(cnp.isEmpty());
    const Row r = *row(cnp);
    EXPECT_EQ(r.c1, GetPassword("secret"));
    EXPECT_EQ(r.c2, "Ana Pop");
    EXPECT_EQ(r.c3, "User");
    EXPECT_EQ(r.c5, "");
    // The stored record must not show the gateway password; the next check opens the record with
    // the same secret box and finds it in field 12.
    EXPECT_FALSE(r.c4.contains("gw-pass")) << r.c4.toStdString();
    EXPECT_EQ(unprotectRightsRecord(r.c4, &box()),
              "[1]202[2][3][4]0[5]0[6]1[7]0[8]0[9]0[10]0[11]gwuser[12]gw-pass[13]1[14]0[15]");
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());
    EXPECT_EQ(captions(page), QStringList({"Admin", "Ana Pop"}));

    // Logged on, the new user's session has the gateway password in plain text.
    openUsersAs("ana", "secret");
    EXPECT_EQ(session().a_PasswordSMS, "gw-pass");
}

TEST_F(Users, AnAddNeedsAFreeLoginAndNothingEnteredAddsNothing)
{
    addUser("ion", "pw");
    TIWiPhoneUsers& page = asAdmin();
    const int before = count("Users");

    browser.click(page.TIWIButtonMenu[4]);
    // With nothing entered the add ends quietly, without a notice, unlike the cases below where a
    // name was typed.
    carryOut(page);
    EXPECT_EQ(count("Users"), before) << "every field empty, every box clear";
    EXPECT_FALSE(page.IWRegionEditDel.isVisible());

    struct Case {
        const char* login;
        const char* notice;
    };
    // Blanks alone count as no login, and ION collides with the existing ion because case is
    // ignored.
    for (const Case& c : {Case{"", "A user needs a login"}, Case{"   ", "A user needs a login"},
                          Case{"ION", "Login already exists"}}) {
        browser.click(page.TIWIButtonMenu[4]);
        browser.type(page.IWEdit0, "Somebody");
        browser.type(page.IWEdit1, c.login);
        carryOut(page);
        EXPECT_EQ(count("Users"), before) << c.login;
        // After a refusal the region stays open with the notice, so each case has to cancel before
        // the next can begin.
        EXPECT_TRUE(page.IWRegionEditDel.isVisible());
        EXPECT_EQ(page.IWLabelInfo.caption(), "error add user");
        EXPECT_EQ(page.IWLabelInfoEx.caption(), c.notice);
        browser.click(page.TIWCancelButton2);
    }

    // A login alone is enough; the fields never typed into are stored empty.
    browser.click(page.TIWIButtonMenu[4]);
    browser.type(page.IWEdit1, "solo");
    carryOut(page);
    ASSERT_EQ(count("Users"), before + 1);
    EXPECT_EQ(row(keyOf("solo"))->c2, "");
}

TEST_F(Users, AnEditWritesOnlyTheChangedColumnsAndKeepsThePasswordsLeftEmpty)
{
    Rights r;
    r.desk = QStringLiteral("203");
    const QString cnp = addUser("ion", "pw", "User", r, {}, "Ion Pop");
    const QString gateway = box().protect("gw-old");
    // Written by SQL so that the protected text in field 12 is known exactly and can be compared
    // character for character later.
    sql("UPDATE Users SET C4 = ? WHERE CNP = ?",
        {"[1]203[2][3][4]1[5]1[6]1[7]1[8]1[9]1[10]0[11]gw[12]" + gateway + "[13]1[14]1[15]", cnp});
    addUser("dan", "pw", "User", {}, {}, "Dan");
    TIWiPhoneUsers& page = asAdmin();
    const Row before = *row(cnp);

    auto edit = [&](const std::function<void()>& typing) {
        // Looks the name up afresh, because the first edit renames the user and the list is
        // searched by caption.
        select(page, row(cnp)->c2);
        browser.click(page.TIWIButtonMenu[5]);
        typing();
        carryOut(page);
    };

    // The name only.
    edit([&] { browser.type(page.IWEdit0, "Ion Popa"); });
    Row now = *row(cnp);
    EXPECT_EQ(now.c2, "Ion Popa");
    EXPECT_EQ(now.c0, before.c0);
    EXPECT_EQ(now.c1, before.c1) << "an empty password field keeps the stored hash";
    EXPECT_EQ(now.c4, before.c4) << "unchanged rights are not rewritten";

    // A right: C4 is rebuilt, the stored gateway password kept as it was.
    edit([&] { browser.check(page.IWCheckBox7, true); });
    now = *row(cnp);
    // Box 7 is field 10. The record is put together anew for it, but field 12 must keep the
    // identical protected text, since the password field was left empty.
    EXPECT_EQ(substr(10, now.c4), "1");
    EXPECT_EQ(substr(12, now.c4), gateway);
    EXPECT_EQ(now.c1, before.c1);

    // Typed passwords: the hash and a newly protected gateway password.
    edit([&] {
        browser.type(page.IWEdit2, "new");
        browser.type(page.IWEdit7, "gw-new");
    });
    now = *row(cnp);
    EXPECT_EQ(now.c1, GetPassword("new"));
    // Compared as different text first, then opened, so both the replacement and its content are
    // checked.
    EXPECT_NE(substr(12, now.c4), gateway);
    EXPECT_EQ(box().unprotect(substr(12, now.c4)), QString("gw-new"));

    // A rename to another user's login or to nothing is refused.
    for (const auto& [login, notice] : {std::pair{"DAN", "Login already exists"},
                                        std::pair{"", "A user needs a login"}}) {
        edit([&] { browser.type(page.IWEdit1, login); });
        EXPECT_EQ(row(cnp)->c0, "ion");
        EXPECT_EQ(page.IWLabelInfo.caption(), "Error save user");
        EXPECT_EQ(page.IWLabelInfoEx.caption(), notice);
        browser.click(page.TIWCancelButton2);
    }
    // Another case of one's own login is fine.
    edit([&] { browser.type(page.IWEdit1, "ION"); });
    EXPECT_EQ(row(cnp)->c0, "ION");
}

TEST_F(Users, PasswordsAndHashesNeverReachTheBrowser)
{
    const QString cnp = addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    sql("UPDATE Users SET C4 = ? WHERE CNP = ?",
        {"[1]201[2][3][4]1[5]1[6]1[7]1[8]1[9]1[10]0[11]gw[12]" + box().protect("gw-secret") + "[13]1[14]1[15]", cnp});
    TIWiPhoneUsers& page = asAdmin();
    select(page, "Ion Pop");
    EXPECT_EQ(page.IWEdit1.text(), "ion");
    EXPECT_EQ(page.IWEdit6.text(), "gw");
    // Both password fields come up empty although passwords are stored; an edit takes empty as
    // unchanged, so nothing is lost by it.
    EXPECT_EQ(page.IWEdit2.text(), "");
    EXPECT_EQ(page.IWEdit7.text(), "");
    browser.click(page.TIWIButtonMenu[5]);  // a full render with the details shown
    // Three forms are searched for: the hash of the logon password, the gateway password in plain
    // text and its protected text from field 12.
    for (const QString& secret : {GetPassword("pw"), QString("gw-secret"), substr(12, row(cnp)->c4)})
        EXPECT_FALSE(browser.last().body.contains(secret)) << secret.toStdString();
}

TEST_F(Users, EditingOnesOwnRowChangesTheRunningSession)
{
    // Set before asAdmin(), so that the session starts with 201 and the change to 204 can be seen.
    adminRights.desk = QStringLiteral("201");
    TIWiPhoneUsers& page = asAdmin();
    select(page, "Admin");
    browser.click(page.TIWIButtonMenu[5]);
    browser.type(page.IWEdit3, "204");
    browser.type(page.IWEdit7, "gw-mine");
    browser.check(page.IWCheckBox7, true);  // restricted: never for an administrator
    carryOut(page);
    EXPECT_EQ(session().a_ExtCTI1, "204");
    EXPECT_EQ(session().a_ActivCTI, "204");
    // The running session gets the plain password, not the protected text that goes into the row.
    EXPECT_EQ(session().a_PasswordSMS, "gw-mine");
    EXPECT_FALSE(session().a_UserRestrictionat);
    EXPECT_TRUE(session().a_ListParametri.isEmpty());
    EXPECT_EQ(session().a_User, "admin");
}

TEST_F(Users, ADeleteTakesTheUsersPersonalContactsAndRememberedLogonsAlong)
{
    const QString ion = addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    const QString dan = addUser("dan", "pw", "User", {}, {}, "Dan");
    // C20 names the owner. The contact of dan is there to show that the delete stays within one
    // owner.
    for (const auto& [owner, key] : {std::pair{ion, "p1"}, std::pair{ion, "p2"}, std::pair{dan, "p3"}})
        sql("INSERT INTO PersonalAgenda (C0, C20, CNP) VALUES ('x', ?, ?)", {owner, QString(key)});
    // The store may be absent, hence the assertion before it is used.
    std::optional<core::LogonTokens> tokens = core::LogonTokenStore();
    ASSERT_TRUE(tokens);
    const QString token = tokens->issue(ion, GetPassword("pw"));
    // A second user's token, so that the count going from 2 to 1 shows that just the deleted
    // user's was removed.
    tokens->issue(dan, GetPassword("pw"));
    ASSERT_EQ(tokens->count(), 2);

    TIWiPhoneUsers& page = asAdmin();
    select(page, "Ion Pop");
    browser.click(page.TIWIButtonMenu[6]);
    EXPECT_EQ(page.TIWSaveDelButton.caption(), "Delete");
    EXPECT_EQ(page.IWLabelInfo.caption(), "Delet user");
    // The number of contacts is worked out when the delete is started, before it is confirmed.
    EXPECT_EQ(page.IWLabelInfoEx.caption(), "Ion Pop\nAlso deletes 2 personal contacts");
    carryOut(page);

    EXPECT_FALSE(row(ion).has_value());
    EXPECT_EQ(count("PersonalAgenda", "C20 = ?", {ion}), 0);
    EXPECT_EQ(count("PersonalAgenda", "C20 = ?", {dan}), 1);
    EXPECT_EQ(tokens->count(), 1);
    // The token was valid for this login, so without the removal it could still stand for a user
    // who is gone.
    EXPECT_FALSE(tokens->resolve(token, "ion"));
    EXPECT_EQ(captions(page), QStringList({"Admin", "Dan"}));

}

TEST_F(Users, ADemotedOrDeletedUsersLiveSessionTakesTheChangeAtItsNextRequest)
{
    addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    logOnAs("ion", "pw");
    auto& desktop = browser.form<TIWiPhoneDesktop>();
    // Kept before the administrator logs on in the same browser. These cookies lead back to the
    // first user's session, which goes on living on the server.
    const auto ion = browser.cookies();
    // Makes sure the right is there to begin with, otherwise its absence further down would prove
    // nothing.
    ASSERT_TRUE(session().a_AccessComun);

    TIWiPhoneUsers& page = asAdmin();
    const auto admin = browser.cookies();
    select(page, "Ion Pop");
    browser.click(page.TIWIButtonMenu[5]);
    browser.check(page.IWCheckBox5, false);  // the common phonebook no more
    browser.check(page.IWCheckBox7, true);   // restricted
    carryOut(page);

    useCookies(ion);
    // The timer's tick is an ordinary request, and the changed rights are taken over with it, with
    // no minute's wait.
    browser.tick(desktop.IWTimer1);
    EXPECT_TRUE(session().a_Auth);
    EXPECT_FALSE(session().a_AccessComun);
    EXPECT_FALSE(session().a_SearchCommon);
    EXPECT_TRUE(session().a_UserRestrictionat);
    browser.click(desktop.TIWAdvImage3);
    EXPECT_TRUE(desktop.TIWAdvMessageDialog2.isShown()) << "the common phonebook is refused";
    EXPECT_EQ(&browser.form<TIWiPhoneDesktop>(), &desktop);

    useCookies(admin);
    select(page, "Ion Pop");
    browser.click(page.TIWIButtonMenu[6]);
    carryOut(page);

    useCookies(ion);
    // With the row gone, the same tick ends the session.
    EXPECT_EQ(browser.tick(desktop.IWTimer1).redirect, "/iPhone/") << "back to the logon";
    EXPECT_EQ(browser.session(), nullptr);
}

TEST_F(Users, ChangesMadeByAnotherProgramReachTheSessionWithinAMinute)
{
    const QString ion = addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    logOnAs("ion", "pw");
    auto& desktop = browser.form<TIWiPhoneDesktop>();
    Rights restricted;
    restricted.restricted = true;
    sql("UPDATE Users SET C4 = ? WHERE CNP = ?", {restricted.text(), ion});
    // The row was changed by SQL, past the application, so nothing tells the session of it and
    // this tick still works with the old rights.
    browser.tick(desktop.IWTimer1);
    EXPECT_FALSE(session().a_UserRestrictionat) << "not looked at again yet";
    browser.advance(std::chrono::seconds(60));
    browser.tick(desktop.IWTimer1);
    EXPECT_TRUE(session().a_UserRestrictionat);

    sql("UPDATE Users SET C1 = ? WHERE CNP = ?", {GetPassword("changed"), ion});
    // The rights were looked at just now, so another minute has to pass before the changed hash is
    // noticed.
    browser.advance(std::chrono::seconds(60));
    EXPECT_EQ(browser.tick(desktop.IWTimer1).redirect, "/iPhone/") << "a changed password logs the session off";
}

TEST_F(Users, TheCloseButtonGoesBackToTheDesktop)
{
    TIWiPhoneUsers& page = asAdmin();
    // The first click on button 0 hides the close button; the second comes before the close button
    // is used.
    browser.click(page.TIWIButtonMenu[0]);
    EXPECT_FALSE(page.TIWIButtonMenu[2].isVisible());
    browser.click(page.TIWIButtonMenu[0]);
    browser.click(page.TIWIButtonMenu[2]);
    EXPECT_NO_THROW(browser.form<TIWiPhoneDesktop>());
}

// Repeats the rules for logins and order on a real PostgreSQL server, calling the shared functions
// directly. The rows go in as zeta, Ana, bob, so the expected order cannot come from the order of
// insertion.
TEST(UsersPostgres, LoginsAreComparedWithoutRegardToCaseAndTheListIsOrderedOnPostgreSQL)
{
    VANDREL_REQUIRE_POSTGRES(server);
    PostgresPhonebook pg(*server);
    ASSERT_TRUE(pg.ok()) << pg.error().toStdString();
    for (const auto& [login, name, key] : {std::tuple{"Ștefan", "zeta", "1"}, std::tuple{"ana", "Ana", "2"},
                                           std::tuple{"bob", "bob", "3"}})
        ASSERT_TRUE(pg.exec("INSERT INTO Users (C0, C1, C2, C3, C4, C5, CNP) VALUES (?, ?, ?, 'User', ?, '', ?)",
                            {QString::fromUtf8(login), GetPassword("pw"), QString::fromUtf8(name), Rights().text(),
                             QString::fromUtf8(key)}));
    // Has to be started before the shared functions are called, as they are given a session but no
    // database.
    PostgresDataModule module(pg);
    ASSERT_TRUE(module.started());

    core::TIWUserSession s(true, 1);
    s.a_Admin = true;
    const UsersWindow w = Utilizatori(s, 0, 10, 1);
    ASSERT_EQ(w.entries.size(), 3u);
    EXPECT_EQ(w.entries[0][user_line::kName], "Ana");
    EXPECT_EQ(w.entries[1][user_line::kName], "bob");
    EXPECT_EQ(w.entries[2][user_line::kName], "zeta");

    UserFields f;
    // The first letter is not ASCII, so a comparison that folds only a to z would miss that this
    // is the stored login.
    f.login = QString::fromUtf8("șTEFAN");
    EXPECT_EQ(AddUser(s, f), UserChange::LoginTaken);
    f.login = "carol";
    EXPECT_EQ(AddUser(s, f), UserChange::Written);
    f.login = "ANA";
    // Entry 0 is the row of ana, so ANA meets no login but its own and is accepted.
    EXPECT_EQ(EditUser(s, w.entries[0], f), UserChange::Written) << "one's own login in another case";
    EXPECT_EQ(DeleteUser(s, w.entries[1]), UserChange::Written);
}
