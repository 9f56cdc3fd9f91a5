/*
 * Runs the administration program's windows through the fixture and checks what they show, store
 * and apply. Modal windows are opened by triggering the main window's actions, with the checks
 * placed in a handler armed just before, because the trigger returns only once the window closes.
 * Time and chance are kept out: the clock is a replaceable function in the shared state, and timer
 * slots are called by hand where ticks are counted. Text exchange goes through the real clipboard,
 * so each step sets the content it needs first.
 */
#include "admin_fixture.h"

#include "asteptati.h"
#include "data_grid.h"
#include "despre.h"
#include "parola.h"
#include "smooth_button.h"
#include "stil_aplicatie.h"
#include "translate_window.h"
#include "window_colours.h"

#include "text_table_exchange.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

using namespace vandrel;
using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// A Monday.
QDateTime monday(int hour, int minute = 0) { return QDateTime(QDate(2024, 3, 4), QTime(hour, minute)); }

// Makes the delegate's protected initStyleOption reachable, so a test can read the colours chosen
// for a cell without painting it.
class RowColours : public RowColourDelegate {
public:
    using RowColourDelegate::RowColourDelegate;
    QStyleOptionViewItem option(const QModelIndex& index, bool selected) const
    {
        QStyleOptionViewItem o;
        if (selected)
            o.state |= QStyle::State_Selected;
        initStyleOption(&o, index);
        return o;
    }
};

}  // namespace

TEST_F(AdminTest, AboutBoxShowsNameAndVersion)
{
    startProgram();
    auto* about = form<TDespre>("Despre");
    EXPECT_EQ(about->findChild<QLabel*>("Label1")->text(), "Setup Vandrel");
    EXPECT_EQ(about->findChild<QLabel*>("Label2")->text(), "Versiunea 1.5");
    EXPECT_EQ(about->windowTitle(), "Despre");
    int result = -1;
    // Armed before the trigger, which blocks until this click closes the box; the result is read
    // only after that.
    whenModal([&](QWidget* modal) {
        screenshot(modal, "Despre");
        modal->findChild<SmoothButton*>("AdvSmoothButton1")->click();
    });
    main->action("Action11")->trigger();
    result = about->result();
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(AdminTest, ButtonsTakeTheHoverColoursOfTheCurrentStyle)
{
    startProgram();
    auto* ok = form<TParola>("Parola")->findChild<SmoothButton*>("AdvSmoothButton1");
    EXPECT_EQ(ok->colour(), 14983267u);
    ok->mouseEntered();
    EXPECT_EQ(ok->colour(), 7782911u);
    EXPECT_EQ(ok->textColour(), kNavy);
    // The style changes while the mouse is over the button.
    main->CuloriAplicatie(3);
    main->Culoriformuri();
    // Entering again makes the button take its hover colours from the style chosen meanwhile.
    ok->mouseEntered();
    EXPECT_EQ(ok->textColour(), kBlack);
    ok->mouseLeft();
    // The resting colour belongs to style 3 now, not the 14983267 seen at the start: leaving must
    // not bring back a colour remembered from before the change.
    EXPECT_EQ(ok->colour(), 6316128u);
}

TEST_F(AdminTest, GridRowsAlternateAndTheSelectionIsYellow)
{
    startProgram();
    auto* editor = form<TTranslate>("Translate");
    // The delegate is asked about rows 0 and 1 of the model, so the table has to be open and hold
    // at least two rows.
    ASSERT_TRUE(editor->Tabel1().open());
    DataGrid* grid = editor->DBGrid1();
    for (int style : {1, 3}) {
        main->CuloriAplicatie(style);
        // Built anew for each style, after the palette in the state has changed.
        RowColours delegate(state().Culori, nullptr);
        const PaletaCulori& p = state().Culori;
        EXPECT_EQ(delegate.option(grid->model()->index(0, 0), false).backgroundBrush.color(),
                  toQColor(p.CuloareGridAlternativ))
            << "the first row";
        EXPECT_EQ(delegate.option(grid->model()->index(1, 0), false).backgroundBrush.color(), toQColor(p.CuloareGrid));
        const QStyleOptionViewItem selected = delegate.option(grid->model()->index(1, 0), true);
        // Fixed values rather than palette entries: the selection looks the same in both styles,
        // and it wins over the row's own colour.
        EXPECT_EQ(selected.backgroundBrush.color(), QColor(254, 235, 169));
        EXPECT_EQ(selected.palette.color(QPalette::Text), QColor(0, 0, 128));
    }
    editor->Tabel1().close();
}

TEST_F(AdminTest, SplashClosesAtTheFirstTickAfterTheAnswer)
{
    QTemporaryDir runtime;
    TAppDubluServer registration;
    registration.IDApp = "Setup Vandrel";
    registration.NumeApp = "Server WEB";
    registration.Folder = runtime.path();
    const QString own = registration.Verifica();

    TAsteptati splash("Setup Vandrel", "Versiunea 1.5", {20, 20, 10000});
    splash.AppDubluClient1()->Start(own, registration.AppHandle());
    // The answer is in before exec() starts the window, so the very first tick finds it and
    // closes; hence exactly one tick below.
    ASSERT_TRUE(waitFor([&] { return splash.AppDubluClient1()->AppRaspuns; }));
    splash.exec();
    EXPECT_EQ(splash.ProbeTicks(), 1);
    EXPECT_TRUE(splash.AppDubluClient1()->AppRaspuns);
    EXPECT_FALSE(splash.AppDubluClient1()->dublat);
    EXPECT_FALSE(splash.isVisible());

    // Nobody answers: three re-sends, closed at the fourth tick.
    TAsteptati alone("Setup Vandrel", "Versiunea 1.5", {60000, 60000, 60000});
    alone.AppDubluClient1()->Start(runtime.path() + "/nobody.socket", QString());
    alone.show();
    screenshot(&alone, "Asteptati");
    for (int tick = 1; tick <= 3; ++tick) {
        alone.Timer1Timer();
        EXPECT_TRUE(alone.isVisible()) << tick;
    }
    alone.Timer1Timer();
    EXPECT_FALSE(alone.isVisible());
    EXPECT_EQ(alone.ProbeTicks(), 4);
}

TEST_F(AdminTest, StyleScheduleWindow)
{
    startProgram();
    auto* schedule = form<TStilAplicatie>("StilAplicatie");
    EXPECT_FALSE(schedule->Change_activ()->isChecked());
    EXPECT_FALSE(schedule->Ora(1, 1)->isEnabled());
    EXPECT_FALSE(schedule->TMSchimbaStil()->isActive());
    EXPECT_EQ(schedule->Ora(3, 2)->currentText(), "") << "the stored (empty) schedule is loaded";
    EXPECT_TRUE(schedule->findChild<QComboBox*>("stil64") != nullptr);

    // "Iniţializare" then "Renunţă" writes nothing.
    schedule->AdvSmoothButton3Click();
    EXPECT_EQ(schedule->Ora(3, 2)->currentText(), "07:00:00");
    EXPECT_EQ(schedule->Stil(3, 2)->currentText(), "Gray");
    schedule->AdvSmoothButton2Click();
    EXPECT_FALSE(state().Param_Exists("StyleApp Time2Day3"));
    EXPECT_EQ(schedule->Ora(3, 2)->currentText(), "") << "closing shows the stored schedule again";

    // The built-in schedule, switched on and saved, applies at once.
    state().now = [] { return monday(8, 30); };
    schedule->AdvSmoothButton3Click();
    schedule->Change_activ()->setChecked(true);
    // setChecked() does not emit clicked(), so the slot is called directly to enable the boxes.
    schedule->Change_activClick();
    EXPECT_TRUE(schedule->Ora(7, 6)->isEnabled());
    schedule->AdvSmoothButton1Click();
    EXPECT_TRUE(state().GetParam_Boolean("Change style active", false));
    EXPECT_EQ(state().GetParam_Integer("StyleApp Time2Day1", 0), 8);
    EXPECT_EQ(state().Culori.StilCurent, 2) << "08:30 on Monday is the gray slot";
    EXPECT_TRUE(schedule->TMSchimbaStil()->isActive());

    // At 09:00 the timer switches to blue, once.
    state().now = [] { return monday(9, 0); };
    schedule->TMSchimbaStilTimer();
    EXPECT_EQ(state().Culori.StilCurent, 1);
    EXPECT_EQ(schedule->TMSchimbaStil()->interval(), 20000);
    // A style chosen by hand within the same hour must survive the next tick. The clock still says
    // 09:00, whose slot has been applied, so style 3 stays instead of going back to 1.
    main->CuloriAplicatie(3);
    schedule->TMSchimbaStilTimer();
    EXPECT_EQ(state().Culori.StilCurent, 3) << "the hour was applied already";

    main->Culoriformuri();
    schedule->show();
    screenshot(schedule, "StilAplicatie");
    schedule->hide();
}

TEST_F(AdminTest, TextEditorShowsExchangesAndSaves)
{
    startProgram();
    auto* editor = form<TTranslate>("Translate");
    // The whole first session runs inside the editor's exec; its last step saves, which closes the
    // window and lets the trigger below return.
    whenModal([&](QWidget* modal) {
        ASSERT_EQ(modal, editor);
        EXPECT_EQ(editor->ComboBox1()->count(), 2);
        EXPECT_EQ(editor->ComboBox1()->currentIndex(), 0);
        EXPECT_EQ(editor->LB(1)->text(), QString::fromUtf8("Română :")) << "the first row's lines";
        EXPECT_EQ(editor->LB(3)->text(), "3. :");
        EXPECT_TRUE(editor->CheckBox1()->isHidden()) << "no right-to-left language chosen";
        // Moving the current row is what refills the memo, one line per language.
        editor->Tabel1().locate("c0", "ID0058");
        EXPECT_EQ(editor->DBMemo1()->toPlainText(), "Utilizator\nLogin");
        screenshot(editor, "Translate");

        editor->Action2Execute();
        const QString exported = QApplication::clipboard()->text();
        // The lines of the memo become tab-separated columns behind the ID.
        EXPECT_TRUE(exported.contains("ID0058\tUtilizator\tLogin\n"));

        // An import that fails half-way keeps every text.
        QApplication::clipboard()->setText("ID0000\tA\tB\nID0001\tx\nID0000000000002\ty\n");
        // The text parses well enough for the question to be asked, so a box has to be answered
        // before the import fails.
        answerBoxes({QMessageBox::Ok});
        editor->Action1Execute();
        EXPECT_EQ(state().GetTranslationEx("ID0058"), "Utilizator");
        EXPECT_EQ(editor->ComboBox1()->count(), 2);

        // Adding a language to the exported texts.
        QApplication::clipboard()->setText(QString::fromUtf8("ID0000\tעברית\nID0058\tמשתמש\n"));
        // Unlike an import, adding asks nothing, so no answer is armed. The new names become a
        // third column beside the two existing ones.
        editor->Action3Execute();
        EXPECT_EQ(editor->ComboBox1()->count(), 3);
        EXPECT_EQ(editor->LB(3)->text(), QString::fromUtf8("עברית :"));
        // Choosing the Hebrew entry emits the index change that reveals the right-to-left boxes.
        editor->ComboBox1()->setCurrentIndex(2);
        EXPECT_FALSE(editor->CheckBox1()->isHidden());

        // Saving with no language chosen keeps the current one.
        editor->ComboBox1()->setCurrentIndex(-1);
        editor->CheckBox2()->setChecked(false);
        editor->AdvSmoothButton1Click();
    });
    // Triggering a disabled action does nothing, so it is enabled first.
    main->action("Action9")->setEnabled(true);
    main->action("Action9")->trigger();
    EXPECT_EQ(state().CurrentLanguage, 0);
    EXPECT_EQ(state().GetParam_Integer("Language", -1), 0);
    EXPECT_EQ(main->action("Action1")->text(), "Deschide") << "the texts stay";
    EXPECT_FALSE(editor->Tabel1().isOpen());

    // Importing replaces the table and applies at the next save.
    state().CurrentLanguage = 1;
    QApplication::clipboard()->setText("ID0000\tRo\tEn\nID0001\tIntra\tEnter\n");
    whenModal([&](QWidget*) {
        // Every text goes: the question says how many for how many first.
        const int stored = editor->Tabel1().recordCount();
        ASSERT_GT(stored, 400);
        const auto& m = state().Mesaje;
        ASSERT_FALSE(m[msg::kReplaceTexts].isEmpty());
        QList<Shown> asked;
        // Armed from inside the editor's handler: the question opens on top of the editor and
        // becomes the active modal window.
        answerBoxesShown({QMessageBox::Cancel}, &asked, "Translate_import_question");
        editor->Action1Execute();
        // The first number is the rows stored, the second the two rows on the clipboard. The text
        // must also be shown literally, since it is built from translatable messages.
        EXPECT_EQ(asked, (QList<Shown>{{QString("%1 (%2) %3 (2)?")
                                            .arg(m[msg::kReplaceTexts])
                                            .arg(stored)
                                            .arg(m[msg::kWithClipboardTexts]),
                                        true}}));
        EXPECT_EQ(editor->Tabel1().recordCount(), stored) << "nothing replaced after a No";
        answerBoxes({QMessageBox::Ok});
        editor->Action1Execute();
        EXPECT_EQ(editor->Tabel1().rowCount(), 2);
        EXPECT_EQ(editor->ComboBox1()->currentText(), "En");
        EXPECT_EQ(editor->LB(1)->text(), "Ro :");
        editor->AdvSmoothButton1Click();
    });
    main->action("Action9")->trigger();
    EXPECT_EQ(main->action("Action1")->text(), "Enter");
    // The imported table has no row for this action, so its caption turns blank; nothing of the
    // replaced texts is left behind.
    EXPECT_EQ(main->action("Action2")->text(), "");
}
