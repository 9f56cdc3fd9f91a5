// Every family's Users page as one table: the deletes the users' rules
// refuse (one's own user, the last administrator) and the question that
// names what goes with a user, the passwords typed before a failed save, a
// field longer than its column, and the strip's lines and the notice's
// button in the page's language.

#include "shared/tests/every_family_fixture.h"

#include "cookies.h"
#include "rights_record.h"
#include "secrets.h"
#include "shared/logic/page_texts.h"

using namespace vandrel;
using namespace vandrel::pages;
using namespace vandrel::pages::test;

namespace {

template <class Family>
class UsersOfEveryFamily : public EveryFamilyTest<Family> {
protected:
    using EveryFamilyTest<Family>::EveryFamilyTest;

    int personalContacts(const QString& owner)
    {
        core::DbOperation op = this->data.database();
        QSqlQuery q = op.query();
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM PersonalAgenda WHERE C20 = ?"));
        q.addBindValue(owner);
        return op.exec(q) && q.next() ? q.value(0).toInt() : -1;
    }
    // The fields of a prepared operation, from its strip (a layout that
    // shows one at a time) after a failed save.
    void toFields()
    {
        if constexpr (Family::kLayout == PageLayout::Phone)
            this->browser.click(this->named(QStringLiteral("TIWIPhoneButton2")));
        else if constexpr (Family::kLayout == PageLayout::ClassicPhone)
            this->browser.click(this->named(QStringLiteral("RightButton")));
    }
};

TYPED_TEST_SUITE(UsersOfEveryFamily, EveryFamily);

// With the interface texts of a new installation.
template <class Family>
class UsersInTheirLanguage : public UsersOfEveryFamily<Family> {
protected:
    UsersInTheirLanguage() : UsersOfEveryFamily<Family>(true) {}
};

TYPED_TEST_SUITE(UsersInTheirLanguage, EveryFamily);

}  // namespace

TYPED_TEST(UsersOfEveryFamily, NobodyDeletesHimselfOrTheLastAdministratorAndTheQuestionCountsTheContacts)
{
    const QString admin = this->addUser("admin", "pw", "Administrator", {}, {}, "Admin");
    this->addUser("boss", "pw", "Administrator", {}, {}, "Boss");
    const QString ion = this->addUser("ion", "pw", "User", {}, {}, "Ion Pop");
    for (const char* key : {"p1", "p2", "p3"})
        this->insertContact(kPersonalAgenda, QLatin1String(key), {{0, "x"}, {20, ion}});
    this->insertContact(kPersonalAgenda, QStringLiteral("p4"), {{0, "mine"}, {20, admin}});
    this->openUsersAs("admin");

    // His own user: the question already says why not, the strip refuses.
    this->pick(0);
    this->prepare(3);
    EXPECT_EQ(this->info(), "Delet user");
    EXPECT_EQ(this->infoEx(), "Admin\nYou cannot delete your own user");
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C0", "admin"), "admin");
    EXPECT_EQ(this->personalContacts(admin), 1);
    EXPECT_TRUE(this->stripShown());
    EXPECT_EQ(this->info(), "Error delete user");
    EXPECT_EQ(this->infoEx(), "You cannot delete your own user");
    this->cancel();

    // Another program made him a user a moment ago: "Boss" is the last
    // administrator now, and stays.
    this->sql("UPDATE Users SET C3 = 'User' WHERE CNP = ?", {admin});
    this->pick(1);
    this->prepare(3);
    EXPECT_EQ(this->infoEx(), "Boss\nThe last administrator cannot be deleted");
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C0", "boss"), "boss");
    EXPECT_EQ(this->infoEx(), "The last administrator cannot be deleted");
    this->cancel();

    // A user goes with his personal contacts, counted in the question.
    this->pick(2);
    this->prepare(3);
    EXPECT_EQ(this->infoEx(), "Ion Pop\nAlso deletes 3 personal contacts");
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C0", "ion"), "<no row>");
    EXPECT_EQ(this->personalContacts(ion), 0);
    EXPECT_EQ(this->personalContacts(admin), 1);
    EXPECT_FALSE(this->stripShown());
}

TYPED_TEST(UsersOfEveryFamily, AFailedSaveKeepsThePasswordsTypedUntilTheSaveSucceeds)
{
    this->addUser("admin", "pw", "Administrator", {}, {}, "Admin");
    this->addUser("dan", "pw", "User", {}, {}, "Dan");
    this->openUsersAs("admin");

    this->prepare(1);
    this->browser.type(this->edit(0), "Ana");
    this->browser.type(this->edit(1), "DAN");
    this->browser.type(this->edit(2), "secret");
    this->browser.type(this->edit(7), "gw-secret");
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C0", "DAN"), "<no row>");
    EXPECT_EQ(this->info(), "error add user");
    EXPECT_EQ(this->infoEx(), "Login already exists");
    // The boxes never show a password; they say that one is held.
    for (int k : {2, 7})
        EXPECT_EQ(this->edit(k).placeholder(), kHeldPasswordMark) << k;
    EXPECT_FALSE(this->browser.last().body.contains("secret"));

    // The browser sends the boxes back empty; the login put right.
    this->toFields();
    this->browser.type(this->edit(1), "ana");
    this->browser.type(this->edit(2), "");
    this->browser.type(this->edit(7), "");
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C1", "ana"), GetPassword("secret"));
    EXPECT_EQ(this->data.secrets()->unprotect(substr(12, this->loginColumn("C4", "ana"))), QString("gw-secret"));
    EXPECT_FALSE(this->stripShown());
    EXPECT_TRUE(this->edit(2).placeholder().isEmpty()) << "nothing held once saved";

    // A cancelled edit drops what it held: the next edit keeps the stored password.
    this->pick(1);
    this->prepare(2);
    this->browser.type(this->edit(1), "");
    this->browser.type(this->edit(2), "other");
    this->carryOut();
    EXPECT_EQ(this->info(), "Error save user");
    EXPECT_EQ(this->infoEx(), "A user needs a login");
    this->cancel();
    this->pick(1);
    this->prepare(2);
    this->browser.type(this->edit(0), "Ana M.");
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C2", "ana"), "Ana M.");
    EXPECT_EQ(this->loginColumn("C1", "ana"), GetPassword("secret"));
}

TYPED_TEST(UsersOfEveryFamily, AFieldLongerThanItsColumnIsNamedAndNothingIsStored)
{
    this->addUser("admin", "pw", "Administrator", {}, {}, "Admin");
    this->openUsersAs("admin");
    this->prepare(1);
    EXPECT_EQ(this->edit(0).maxLength(), 30) << "the name's column";
    EXPECT_EQ(this->edit(1).maxLength(), 50) << "the login's column";
    this->browser.type(this->edit(0), QString(31, QLatin1Char('n')));
    this->browser.type(this->edit(1), "dan");
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C0", "dan"), "<no row>");
    EXPECT_TRUE(this->stripShown());
    EXPECT_EQ(this->info(), "error add user");
    EXPECT_EQ(this->infoEx(), "User name: at most 30 characters");

    this->toFields();
    this->browser.type(this->edit(0), QString(30, QLatin1Char('n')));
    this->carryOut();
    EXPECT_EQ(this->loginColumn("C2", "dan"), QString(30, QLatin1Char('n')));
}

TYPED_TEST(UsersInTheirLanguage, TheStripsLinesAndTheNoticesButtonComeFromTheInterfaceTexts)
{
    this->addUser("admin", "pw", "Administrator", {}, {}, "Admin");
    this->addUser("dan", "pw", "User", {}, {}, "Dan");
    struct Language {
        const char* cookie;
        const char* failed;
        const char* taken;
        const char* close;
    };
    for (const Language& l : {Language{"0", "Eroare la adăugarea utilizatorului", "Numele de autentificare există deja",
                                       "Închide"},
                              Language{"1", "error add user", "Login already exists", "Close"}}) {
        SCOPED_TRACE(l.cookie);
        this->setCookie(core::cookies::kLanguage, QLatin1String(l.cookie));
        this->openUsersAs("admin");
        this->prepare(1);
        this->browser.type(this->edit(1), "dan");
        this->carryOut();
        EXPECT_EQ(this->info(), QString::fromUtf8(l.failed));
        EXPECT_EQ(this->infoEx(), QString::fromUtf8(l.taken));

        // A user who is not an administrator: the notice of a refused add
        // closes with a button of the page's language.
        this->openUsersAs("dan");
        this->prepare(1);
        if (this->has(QStringLiteral("IWButtonTel2")))
            EXPECT_EQ(CaptionOf(this->named(QStringLiteral("IWButtonTel2"))), QString::fromUtf8(l.close));
        else
            EXPECT_EQ(this->template named<wf::MessageDialog>(QStringLiteral("TIWAdvMessageDialog1")).buttons(),
                      QStringList{QString::fromUtf8(l.close)});
    }
}
