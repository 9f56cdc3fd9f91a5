// Texts that come from data are shown as they stand in every window, message
// box and status line: a name written as markup is neither rendered nor
// swallowed, and a question's line break stays.

#include "admin_fixture.h"

#include "agenda_window.h"
#include "app_users.h"
#include "linii_cti.h"
#include "parola.h"
#include "plain_text.h"
#include "utilizatori.h"

#include "db/phonebook_database.h"

#include <QLabel>
#include <QSqlQuery>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// Bold, a picture that would swallow the text, an entity that would show "&".
const QString kHostile = QStringLiteral("<b>Ion</b> \"Pop\" <img src=x> &amp;");

class PlainTextTest : public AdminTest {
protected:
    void connectPhonebook()
    {
        QString error;
        ASSERT_TRUE(state().ConnectUniConnection1(
            db::PhonebookParams::fromServerSetting("(local)", "", "", folder.dataFolder()), &error))
            << error.toStdString();
        ASSERT_TRUE(state().UniConnection1()->createTables(&error)) << error.toStdString();
    }
    void exec(QSqlDatabase db, const QString& sql, const QVariantList& values)
    {
        QSqlQuery q(db);
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << sql.toStdString();
    }
    QString quoted() const { return QStringLiteral(" \"") + kHostile + QStringLiteral("\"?"); }
};

}  // namespace

TEST(PlainText, LineBreaksAndRefusals)
{
    EXPECT_EQ(plainLines("a\rb\r\nc\nd"), "a\nb\nc\nd");
    EXPECT_EQ(refusalText("Port HTTP", "must be a number"), "Port HTTP: must be a number");
    EXPECT_EQ(refusalText("Stil aplicatie: ", "x"), "Stil aplicatie: x") << "the caption's own colon";
    EXPECT_EQ(refusalText("", "x"), "x");
    EXPECT_EQ(plainToolTip("<b>x</b>"), "<p>&lt;b&gt;x&lt;/b&gt;</p>");
}

TEST_F(PlainTextTest, NamesAsMarkupShowAsTheyStand)
{
    addAdministrator("evil", "pw", "Administrator", kHostile);
    startProgram("evil", "pw");
    EXPECT_EQ(shown(main->statusPanel(2)), (Shown{kHostile, true})) << "the administrator's name";
    screenshot(main.get(), "DesktopServer_markup");
    connectPhonebook();
    QSqlDatabase phonebook = state().UniConnection1()->connection();
    const auto& m = state().Mesaje;

    // The delete questions of the windows that list names; the phonebook
    // user's second one on two lines.
    exec(phonebook, "INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES ('ion', '', ?, 'User', 'k1')", {kHostile});
    exec(phonebook, "INSERT INTO InternalAgenda (C0, CNP) VALUES (?, 'c1')", {kHostile});
    exec(state().settingsFile().database(), "INSERT INTO LinesCTI (C0, C1, C3, CNP) VALUES (?, '201', 0, 'l1')",
         {kHostile});
    addAdministrator(kHostile, "pw", "User", "x");
    auto* users = form<TUtilizatori>("Utilizatori");
    auto* agenda = form<TAgenda>("Agenda2");
    auto* lines = form<TLiniiCTI>("LiniiCTI");
    auto* admins = form<TAppUsers>("AppUsers");
    const struct {
        QDialog* window;
        DataSet& rows;
        QString c0;  // the row to delete
        QList<QMessageBox::StandardButton> answers;
        std::function<void()> remove;
        QList<Shown> asked;
    } cases[] = {
        {users, users->TBUsers(), "ion", {QMessageBox::Ok, QMessageBox::No}, [&] { users->Action3Execute(); },
         {{m[56] + quoted(), true}, {m[57] + " \"" + kHostile + "\".\n" + m[37], true}}},
        {agenda, agenda->dataSet(), kHostile, {QMessageBox::Cancel}, [&] { agenda->Action3Execute(); },
         {{m[28] + quoted(), true}}},
        {lines, lines->clientdataset1(), kHostile, {QMessageBox::Cancel}, [&] { lines->Action3Execute(); },
         {{m[65] + " " + kHostile, true}}},
        {admins, admins->ClientDataset1(), kHostile, {QMessageBox::Cancel},
         [&] { admins->DBAdvGlowNavigator1BtnDelete(); }, {{m[msg::kDeleteAdministrator] + quoted(), true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        c.window->show();
        ASSERT_TRUE(c.rows.locate("C0", c.c0));
        QList<Shown> seen;
        answerBoxesShown(c.answers, &seen, c.window->objectName() + "_delete_markup");
        c.remove();
        c.window->reject();
        EXPECT_EQ(seen, c.asked);
    }

    // A database's own words.
    QList<Shown> seen;
    answerBoxesShown({QMessageBox::Ok}, &seen);
    main->showDatabaseError(main.get(), "<i>disk</i> I/O error");
    EXPECT_EQ(seen, (QList<Shown>{{m[73] + "\n<i>disk</i> I/O error", true}}));
}

TEST_F(PlainTextTest, InterfaceTextsAsMarkupShowAsTheyStand)
{
    // The texts are data too: an administrator pastes them from a spreadsheet.
    createProgram();
    QSqlQuery q(state().settingsFile().database());
    q.prepare("UPDATE Translate SET C1 = ? WHERE C0 = 'ID0057'");
    q.addBindValue(kHostile + "\r\n");
    ASSERT_TRUE(q.exec());
    main->SchimbaLimba();
    EXPECT_EQ(shown(form<TParola>("Parola")->findChild<QLabel*>("Label3")), (Shown{kHostile, true}));
}
