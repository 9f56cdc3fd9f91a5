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

    // The phonebook user's two delete questions, the second on two lines.
    exec(phonebook, "INSERT INTO Users (C0, C1, C2, C3, CNP) VALUES ('ion', '', ?, 'User', 'k1')", {kHostile});
    auto* users = form<TUtilizatori>("Utilizatori");
    users->show();
    ASSERT_TRUE(users->TBUsers().locate("C0", "ion"));
    QList<Shown> seen;
    answerBoxesShown({QMessageBox::Ok, QMessageBox::No}, &seen, "Utilizatori_delete_markup");
    users->Action3Execute();
    users->close();
    EXPECT_EQ(seen, (QList<Shown>{{m[56] + quoted(), true}, {m[57] + " \"" + kHostile + "\".\n" + m[37], true}}));

    // A contact's delete question.
    exec(phonebook, "INSERT INTO InternalAgenda (C0, CNP) VALUES (?, 'c1')", {kHostile});
    auto* agenda = form<TAgenda>("Agenda2");
    agenda->show();
    ASSERT_TRUE(agenda->dataSet().locate("C0", kHostile));
    seen.clear();
    answerBoxesShown({QMessageBox::Cancel}, &seen, "Agenda2_delete_markup");
    agenda->Action3Execute();
    agenda->close();
    EXPECT_EQ(seen, (QList<Shown>{{m[28] + quoted(), true}}));

    // A telephone line's and a program administrator's.
    exec(state().settingsFile().database(), "INSERT INTO LinesCTI (C0, C1, C3, CNP) VALUES (?, '201', 0, 'l1')",
         {kHostile});
    auto* lines = form<TLiniiCTI>("LiniiCTI");
    lines->show();
    ASSERT_TRUE(lines->clientdataset1().locate("C0", kHostile));
    seen.clear();
    answerBoxesShown({QMessageBox::Cancel}, &seen);
    lines->Action3Execute();
    lines->close();
    EXPECT_EQ(seen, (QList<Shown>{{m[65] + " " + kHostile, true}}));

    addAdministrator(kHostile, "pw", "User", "x");
    auto* admins = form<TAppUsers>("AppUsers");
    admins->show();
    ASSERT_TRUE(admins->ClientDataset1().locate("C0", kHostile));
    seen.clear();
    answerBoxesShown({QMessageBox::Cancel}, &seen);
    admins->DBAdvGlowNavigator1BtnDelete();
    admins->AdvSmoothButton2Click();
    EXPECT_EQ(seen, (QList<Shown>{{m[msg::kDeleteAdministrator] + quoted(), true}}));

    // A database's own words.
    seen.clear();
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
