#include "admin_fixture.h"

#include "agenda_window.h"
#include "data_grid.h"
#include "dublura_contact.h"
#include "filtru_contacte.h"
#include "despre.h"
#include "parola.h"
#include "stil_aplicatie.h"
#include "translate_window.h"

#include "text_exchange.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabBar>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

const QString kHebrewName = QString::fromUtf8("עברית");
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
        q.exec(QString("UPDATE Translate SET C1 = C1 || '%1' || char(13, 10)").arg(kHebrewText));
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
    options->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);

    setLanguage(1);
    EXPECT_EQ(form<TParola>("Parola")->windowTitle(), "Log on");
    EXPECT_EQ(form<TParola>("Parola")->findChild<QLabel*>("Label3")->text(), "Enter your login and password");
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
    q.exec("DELETE FROM Translate WHERE C0 IN ('ID0057', 'ID0128')");
    main->SchimbaLimba();
    EXPECT_EQ(form<TParola>("Parola")->findChild<QLabel*>("Label3")->text(), "");
    EXPECT_EQ(form<TDespre>("Despre")->findChild<QLabel*>("Label2")->text(), " 1.5");
    setLanguage(5);
    EXPECT_EQ(main->action("Action1")->text(), "") << "no line for the language";
    EXPECT_EQ(main->windowTitle(), "");
}

TEST_F(LanguageTest, RightToLeftReadingOrderFollowsTheSettings)
{
    startProgram();
    addHebrew();
    auto* editor = form<TTranslate>("Translate");
    setLanguage(2);
    EXPECT_TRUE(state().RightAlignment);
    EXPECT_FALSE(state().ForceRightToLeft);
    EXPECT_EQ(editor->DBGrid1()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(main->action("Action1")->text(), kHebrewText) << "mode 0 without force leaves the text";
    EXPECT_EQ(form<TParola>("Parola")->windowTitle(), kHebrewText);

    state().SetParam_Boolean("Force right to left", true);
    setLanguage(2);
    EXPECT_TRUE(state().ForceRightToLeft);
    EXPECT_EQ(editor->DBGrid1()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(editor->DBMemo1()->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(editor->findChild<QMenu*>("AdvPopupMenu1")->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(form<TParola>("Parola")->windowTitle(), "?" + kHebrewText.chopped(1)) << "the mark reads first";
    screenshot(form<TParola>("Parola"), "Parola_hebrew");

    auto* grid = main->window("Agenda4")->widget()->findChild<DataGrid*>("DBGrid1");
    ASSERT_TRUE(state().TBTemporar().open());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight)
        << "the titles follow \"Right alignment\"";
    state().TBTemporar().close();

    setLanguage(0);
    EXPECT_FALSE(state().ForceRightToLeft);
    ASSERT_TRUE(state().TBTemporar().open());
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt() & Qt::AlignLeft,
              Qt::AlignLeft);
    EXPECT_EQ(editor->DBGrid1()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(editor->findChild<QMenu*>("AdvPopupMenu1")->layoutDirection(), Qt::LeftToRight);
}
