/*
 * Switches the interface language in a running program and checks the texts, reading direction and
 * message boxes that result. Each test starts the program with a cancelled logon, sets
 * CurrentLanguage and runs SchimbaLimba, which brings the texts of the Translate table to the
 * windows. A row of that table holds one line per language, counted from 0: Romanian, English and,
 * once addHebrew has run, Hebrew. Changes to the table show only after the next pass.
 */
#include "admin_fixture.h"

#include "agenda_window.h"
#include "data_grid.h"
#include "dublura_contact.h"
#include "filtru_contacte.h"
#include "despre.h"
#include "parola.h"
#include "stil_aplicatie.h"
#include "plain_text.h"
#include "translate_window.h"

#include "text_exchange.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabBar>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

const QString kHebrewName = QString::fromUtf8("עברית");
// The closing question mark has no direction of its own, so its place in a caption tells whether
// the text was rearranged for right-to-left reading.
const QString kHebrewText = QString::fromUtf8("כניסה?");

class LanguageTest : public AdminTest {
protected:
    void setLanguage(int language)
    {
        state().CurrentLanguage = language;
        main->SchimbaLimba();
    }

    // Hebrew as language 2 of every row that the test reads.
    void addHebrew()
    {
        QSqlQuery q(state().settingsFile().database());
        // Appends the same third line to every row, so "Da, Yes" becomes "Da, Yes, Hebrew text"
        // and any control can be compared with kHebrewText.
        q.exec(QString("UPDATE Translate SET C1 = C1 || '%1' || char(13, 10)").arg(kHebrewText));
        // The row of language names is rewritten after the general update; the other way round it
        // would end up with a fourth line.
        q.prepare("UPDATE Translate SET C1 = ? WHERE C0 = 'ID0000'");
        q.addBindValue(QString::fromUtf8("Română\r\nEnglish\r\n") + kHebrewName + "\r\n");
        q.exec();
    }
};

}  // namespace

TEST_F(LanguageTest, ThePassReachesEveryBuiltWindow)
{
    startProgram();
    auto* options = main->window("Optiuni")->widget();
    EXPECT_EQ(options->findChild<QLabel*>("Label1")->text(), "Port HTTP");
    // Picks the last style before the switch, because refilling the list in another language must
    // not lose the selection.
    options->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);

    setLanguage(1);
    EXPECT_EQ(form<TParola>("Parola")->windowTitle(), "Log on");
    EXPECT_EQ(form<TParola>("Parola")->findChild<QLabel*>("Label3")->text(), "Enter your login and password");
    // The number is joined to the translated word, as the test of missing texts shows when only "
    // 1.5" remains.
    EXPECT_EQ(form<TDespre>("Despre")->findChild<QLabel*>("Label2")->text(), "Version 1.5");
    EXPECT_EQ(form<TStilAplicatie>("StilAplicatie")->findChild<QCheckBox*>("Ziua7")->text(), "Sunday");
    EXPECT_EQ(form<TTranslate>("Translate")->findChild<QAction*>("Action1")->text(), "Import");
    EXPECT_EQ(main->action("Action4")->text(), "Personal phonebook");
    EXPECT_EQ(main->ribbonTabs()->tabText(2), "Settings");
    EXPECT_EQ(main->findChild<QMenu*>("AdvPreviewMenu1Item8")->title(), "Program style");
    EXPECT_EQ(state().TBTemporar().field(0).displayLabel, "Name");
    auto* styles = options->findChild<QComboBox*>("ComboBox1");
    EXPECT_EQ(styles->currentIndex(), 2) << "the selected style stays selected";
    EXPECT_EQ(styles->itemText(2), "Black style");
    EXPECT_EQ(options->findChild<QLabel*>("Label1")->text(), "HTTP port");
    EXPECT_EQ(state().HelpFile, state().HelpFolder + "EN_Help");
    EXPECT_EQ(state().Mesaje[73], "The SQL server operation failed:");
}

TEST_F(LanguageTest, ThePhonebookWindowsTakeTheirTexts)
{
    startProgram();
    setLanguage(1);
    // Agenda1, Agenda2 and Agenda3 are windows of one class, so these checks show that the texts
    // go by the window's name and not by its class.
    auto* internal = form<TAgenda>("Agenda2");
    EXPECT_EQ(internal->windowTitle(), "Internal phonebook");
    EXPECT_EQ(internal->Action(1)->text(), "Add contact");
    EXPECT_EQ(internal->findChild<QAction*>("stergecontact1")->text(), "Delete contact");
    EXPECT_EQ(internal->findChild<QTabBar*>()->tabText(0), "Add / edit contacts");
    EXPECT_EQ(internal->dataSet().field(0).displayLabel, "Name");
    EXPECT_EQ(form<TAgenda>("Agenda3")->findChild<QAction*>("Inchide1")->text(), "Close");
    EXPECT_EQ(form<TAgenda>("Agenda1")->findChild<QLabel*>("Label1")->text(), "Users");
    EXPECT_EQ(form<TAgenda>("Agenda1")->dataSet().field(19).displayLabel, "Note");
    EXPECT_EQ(form<DesktopDialog>("AddEditContacte4")->findChild<QLabel*>("Label1")->text(), "Name");
    EXPECT_EQ(form<TFiltruContacte>("FiltruContacte")->windowTitle(), "Search contacts");
    EXPECT_EQ(form<TDubluraContact>("DubluraContact")->findChild<QAbstractButton*>("AdvSmoothButton4")->text(), "Stop");
    EXPECT_EQ(state().Mesaje[33], "Choose a user from the list first.");
}

TEST_F(LanguageTest, AMissingTextLeavesItsControlEmpty)
{
    startProgram();
    QSqlQuery q(state().settingsFile().database());
    // With these two rows gone the pass has to clear the old captions; a pass that skipped missing
    // texts would leave the Romanian ones standing.
    q.exec("DELETE FROM Translate WHERE C0 IN ('ID0057', 'ID0128')");
    main->SchimbaLimba();
    EXPECT_EQ(form<TParola>("Parola")->findChild<QLabel*>("Label3")->text(), "");
    EXPECT_EQ(form<TDespre>("Despre")->findChild<QLabel*>("Label2")->text(), " 1.5");
    // Language 5 would be the sixth line of a row, which none of the checked texts has. The result
    // is an empty caption, not a fall back to Romanian.
    setLanguage(5);
    EXPECT_EQ(main->action("Action1")->text(), "") << "no line for the language";
    EXPECT_EQ(main->windowTitle(), "");
}

TEST_F(LanguageTest, RightToLeftReadingOrderFollowsTheSettings)
{
    startProgram();
    addHebrew();
    auto* editor = form<TTranslate>("Translate");
    // Right alignment is on for Hebrew while the forced direction is still off, so the grid keeps
    // its left-to-right layout and the captions stay as stored.
    setLanguage(2);
    EXPECT_TRUE(state().RightAlignment);
    EXPECT_FALSE(state().ForceRightToLeft);
    EXPECT_EQ(editor->DBGrid1()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(main->action("Action1")->text(), kHebrewText) << "mode 0 without force leaves the text";
    EXPECT_EQ(form<TParola>("Parola")->windowTitle(), kHebrewText);

    // The parameter takes effect with the next language pass, which is why the same language is
    // set again.
    state().SetParam_Boolean("Force right to left", true);
    setLanguage(2);
    EXPECT_TRUE(state().ForceRightToLeft);
    EXPECT_EQ(editor->DBGrid1()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(editor->DBMemo1()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(editor->findChild<QMenu*>("AdvPopupMenu1")->layoutDirection(), Qt::RightToLeft);
    // chopped(1) removes the closing mark, which is then expected in front of the word.
    EXPECT_EQ(form<TParola>("Parola")->windowTitle(), "?" + kHebrewText.chopped(1)) << "the mark reads first";
    screenshot(form<TParola>("Parola"), "Parola_hebrew");

    auto* grid = main->window("Agenda4")->widget()->findChild<DataGrid*>("DBGrid1");
    // The titles are read while the table is open; it is closed again before the next language
    // pass. The role returns combined flags, so the mask picks out the horizontal part.
    ASSERT_TRUE(state().TBTemporar().open());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight)
        << "the titles follow \"Right alignment\"";
    state().TBTemporar().close();

    // The stored parameter is still true here. ForceRightToLeft turns false all the same, so it
    // depends on the language as well as on the setting, and the layouts must go back.
    setLanguage(0);
    EXPECT_FALSE(state().ForceRightToLeft);
    ASSERT_TRUE(state().TBTemporar().open());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft,
              Qt::AlignLeft);
    EXPECT_EQ(editor->DBGrid1()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(editor->findChild<QMenu*>("AdvPopupMenu1")->layoutDirection(), Qt::LeftToRight);
}

namespace {

// The captions of a message box's buttons, in their order on the box.
QStringList captions(QMessageBox* box)
{
    QStringList out;
    // isVisibleTo(box) counts a button that would show along with its box, even if the box is not
    // on the screen; hidden buttons are left out.
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->isVisible() || b->isVisibleTo(box))
            out << b->text();
    return out;
}

}  // namespace

TEST_F(LanguageTest, MessageBoxesSpeakTheInterfaceLanguage)
{
    startProgram();
    const struct {
        int language;
        QStringList question, details;
        QString inUse;
    } rows[] = {
        {0, {"Da", "Nu"}, {"Detalii…", "OK"}, QStringLiteral("baza de date este folosită de alt program")},
        {1, {"Yes", "No"}, {"Show Details…", "OK"}, "the database is in use by another program"},
    };
    // Both languages run in one program, so the second round also proves that the captions change
    // after boxes have already been shown.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.language);
        setLanguage(r.language);
        QStringList question;
        // The handler can capture locals by reference because it runs while showPlainMessage waits
        // for the answer.
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            question = captions(box);
            screenshot(box, QStringLiteral("question_language%1").arg(r.language));
            box->button(QMessageBox::No)->click();
        });
        const int pressed =
            showPlainMessage(main.get(), QMessageBox::Question, "Vandrel", "?", QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(pressed, QMessageBox::No);
        // Both lists are sorted, since the order of the buttons on a message box depends on the
        // platform's style.
        question.sort();
        QStringList expected = r.question;
        expected.sort();
        EXPECT_EQ(question, expected);

        // The engine's own words go under the details.
        QString text, details;
        QStringList buttons;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            details = box->detailedText();
            buttons = captions(box);
            screenshot(box, QStringLiteral("database_in_use_language%1").arg(r.language));
            box->button(QMessageBox::Ok)->click();
        });
        // "database is locked" is SQLite's wording for a busy file. It must select the in-use
        // message, while the raw words appear only in the details.
        main->showDatabaseError(main.get(), "database is locked Unable to fetch row");
        EXPECT_EQ(text, state().Mesaje[msg::kDatabaseFailed] + "\n" + state().Mesaje[msg::kDatabaseInUse]);
        EXPECT_TRUE(text.contains(r.inUse)) << text.toStdString();
        EXPECT_EQ(details, "database is locked Unable to fetch row");
        buttons.sort();
        expected = r.details;
        expected.sort();
        EXPECT_EQ(buttons, expected);
    }
}

TEST_F(LanguageTest, QtsOwnCatalogueServesALanguageItShipsOne)
{
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_he.qm"))
        GTEST_SKIP() << "Qt's Hebrew catalogue is not installed (qt6-translations-l10n)";
    startProgram();
    addHebrew();
    // The Yes caption left to Qt.
    QSqlQuery q(state().settingsFile().database());
    // Cuts the row back to two lines, so language 2 finds no text for Yes. This has to come after
    // addHebrew, which gave every row a third line, and before setLanguage, which reads the table.
    ASSERT_TRUE(
        q.exec("UPDATE Translate SET C1 = 'Da' || char(13, 10) || 'Yes' || char(13, 10) WHERE C0 = 'ID0560'"));
    setLanguage(2);
    const QString lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
    EXPECT_NE(lookIn, "Look in:") << "the file dialogs' words are Qt's Hebrew";
    // The box is never shown; its buttons already have their captions once it is constructed.
    QMessageBox box(QMessageBox::Question, "Vandrel", "?", QMessageBox::Yes | QMessageBox::No);
    EXPECT_NE(box.button(QMessageBox::Yes)->text(), "&Yes") << "Qt's Hebrew where the texts have none";
    EXPECT_EQ(box.button(QMessageBox::No)->text(), kHebrewText) << "the interface texts first";
    setLanguage(0);
    // Returning to Romanian must also take Qt's Hebrew catalogue out of use, which brings back the
    // English source text.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:") << "no Romanian catalogue";
}
