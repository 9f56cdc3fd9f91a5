// The phonebook windows' import and export on the offscreen platform: the
// choosers, the refusals, the clipboard both ways, a large CSV import
// stopped by the import button, files written whole only after a Yes, and
// the contacts folder both ways.

#include "agenda_fixture.h"
#include "clock_status_bar.h"

#include "contact_exchange.h"
#include "csv_contacts.h"
#include "data_grid.h"
#include "dublura_contact.h"
#include "exchange_chooser.h"
#include "ribbon_tool_bar.h"
#include "smooth_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace vandrel::desktop;
using namespace vandrel::desktop::test;

namespace {

// Presses a button of the next chooser, with the flavour at index and the
// check boxes asked for.
void choose(int button, int flavour = 0, bool firstCheck = false, bool secondCheck = false)
{
    // The handler waits for the next modal window and runs after choose() has returned, so it
    // captures its arguments by value. Call choose() before the action, because the action blocks
    // in the chooser.
    whenModal([=](QWidget* modal) {
        auto* chooser = qobject_cast<ExchangeChooser*>(modal);
        ASSERT_NE(chooser, nullptr) << "a chooser";
        chooser->ComboBox1()->setCurrentIndex(flavour);
        if (firstCheck)
            chooser->CheckBox(1)->setChecked(true);
        if (secondCheck)
            chooser->CheckBox(2)->setChecked(true);
        chooser->AdvSmoothButton(button)->click();
    });
}

// Runs the real windows with the outside world replaced: file and folder dialogs through the
// function members of ContactExchange, questions through queued answers. A test sets the
// replacements, queues choose() and the answers in the order the boxes will come, and only then
// runs the action, which returns when the whole exchange is over.
class ExchangeWindowTest : public AgendaTest {
protected:
    // findChild gives null when the window holds no ContactExchange, and the callers use the
    // result unchecked.
    ContactExchange* exchangeOf(TAgenda* w) { return w->findChild<ContactExchange*>(); }

    // After `after` progress steps, takes the caption and presses the
    // window's import button (a stop while busy).
    void stopAfter(TAgenda* w, int after, bool shot = false)
    {
        // The caption is watched for one count, so it shows every count.
        exchangeOf(w)->captionInterval = std::chrono::milliseconds(0);
        // A zero interval fires on each pass of the event loop, so the handler sees a count
        // whenever the running import lets events through.
        stopper.setInterval(0);
        // The connection lasts as long as stopper, so a second stopAfter() in one test would add a
        // second handler beside the first. The window must outlive the timer's run.
        QObject::connect(&stopper, &QTimer::timeout, [this, w, after, shot] {
            const QString c = w->AdvToolBar1()->caption();
            // The leading space makes the number match whole: " 40 / " is found in "... 40 / 2000"
            // but not in "... 140 / 2000".
            if (!c.contains(QStringLiteral(" %1 / ").arg(after)))
                return;
            // Stopped first, so that the caption is taken and the button pressed once, even if a
            // later step runs events again.
            stopper.stop();
            seenCaption = c;
            gridHiddenMeanwhile = !w->DBGrid1()->isVisible();
            // As the window is laid out once it shows the hidden grid.
            w->layout()->activate();
            statusBarMeanwhile = w->StatusBar1()->geometry();
            if (shot)
                screenshot(w, "Agenda2_import");
            w->AdvGlowButton(6)->click();
        });
    }

    // Imports a sample file into w: Yes to the count's question, then the
    // summary.
    void importSample(TAgenda* w, const char* sample)
    {
        // EXCHANGE_SAMPLES has to be a string literal, since it is joined to "/" by the
        // preprocessor's literal concatenation.
        const QString path = QStringLiteral(EXCHANGE_SAMPLES "/") + QLatin1String(sample);
        exchangeOf(w)->openFile = [path](QWidget*, const QString&) { return path; };
        // Flavour 0 serves both the Google sample and the semicolon sample, so the chooser gives
        // the import no hint which of the two it reads.
        choose(2, 0);
        answer({QMessageBox::Yes, QMessageBox::Ok});
        w->Action6Execute();
    }

    // stopAfter() only prepares the timer; the test starts it just before the action.
    QTimer stopper;
    // This and the next two stay at their empty values when the awaited count never appears, so
    // the expectations on the caption and the hidden grid then fail.
    QString seenCaption;
    bool gridHiddenMeanwhile = false;
    QRect statusBarMeanwhile;
    QTemporaryDir temp;
};

}  // namespace

// The choosers live on between uses, so each use has to forget the one before: flavour 3 and a
// ticked box are set by hand, and after one showing both must be back at their defaults.
TEST_F(ExchangeWindowTest, ChoosersStartFromTheirDefaults)
{
    for (const char* name : {"ExportContacte", "ImportContacte"}) {
        auto* chooser = form<ExchangeChooser>(name);
        ASSERT_NE(chooser, nullptr) << name;
        chooser->ComboBox1()->setCurrentIndex(3);
        chooser->CheckBox(1)->setChecked(true);
        // Queued before exec(), which does not return until the handler has closed the window.
        whenModal([name](QWidget* modal) {
            screenshot(modal, name);
            modal->close();
        });
        chooser->exec();
        // Tip tells the caller which button was pressed; 0 stands for none, so closing the window
        // must not leave an earlier choice in it.
        EXPECT_EQ(chooser->Tip, 0) << name << ": closed without a button";
        EXPECT_EQ(chooser->ComboBox1()->currentIndex(), 0);
        EXPECT_FALSE(chooser->CheckBox(1)->isChecked());
    }
    EXPECT_EQ(form<ExchangeChooser>("ExportContacte")->size(), QSize(272, 326));
    EXPECT_EQ(form<ExchangeChooser>("ImportContacte")->size(), QSize(272, 312));
    // The fourth source and target is the contacts folder, and says so.
    EXPECT_EQ(form<ExchangeChooser>("ExportContacte")->AdvSmoothButton(4)->text(), "În dosarul de contacte");
    EXPECT_EQ(form<ExchangeChooser>("ImportContacte")->AdvSmoothButton(4)->text(), "Din dosarul de contacte");
}

// Agenda1 refuses an import outright with message 33, and Agenda2 refuses it while a filter is
// active with message 34. No chooser is queued in either case, as the refusal comes before it.
TEST_F(ExchangeWindowTest, RefusalsNamedByTheirMessages)
{
    TAgenda* personal = show("Agenda1");
    answer({QMessageBox::Ok});
    personal->Action6Execute();
    state().FiltruContacte.FiltruActiv = true;
    TAgenda* internal = show("Agenda2");
    // The filter has to be active at the moment the import is started, so it is set again once the
    // window is up.
    state().FiltruContacte.FiltruActiv = true;
    answer({QMessageBox::Ok});
    internal->Action6Execute();
    EXPECT_EQ(asked, (QStringList{state().Mesaje[33], state().Mesaje[34]}));
    // A refusal must not leave the busy flag set.
    EXPECT_FALSE(state().OperatieInCurs);
}

TEST_F(ExchangeWindowTest, ClipboardImportStoppedLeavesTheUntakenLines)
{
    add("InternalAgenda", "Stored");
    TAgenda* w = show("Agenda2");
    // Five lines with three kinds of line end: CRLF, a bare LF after L3 and a bare CR after L4. In
    // L1 the tab parts the name from the note, which goes to C19.
    QApplication::clipboard()->setText("L1\tAcme\r\nL2\r\nL3\nL4\rL5\r\n");
    choose(1);
    // Yes goes to the count's question and Ok to the summary. They are used up in this order.
    answer({QMessageBox::Yes, QMessageBox::Ok});
    stopAfter(w, 2);
    stopper.start();
    w->Action6Execute();
    // The stop at 2 of 5 takes L1 and L2 off the clipboard, and L2 goes even though it was not
    // stored. The other three are put back with CRLF throughout, so a further import can go on
    // from L3.
    EXPECT_EQ(QApplication::clipboard()->text(), "L3\r\nL4\r\nL5\r\n");
    EXPECT_EQ(asked.value(1), state().Mesaje[92] + " 1\n" + state().Mesaje[93] + " 0\n" + state().Mesaje[94] +
                                  " 1\n" + state().Mesaje[96] + " 3")
        << "the summary: one stored, one without a name, three lines left";
    EXPECT_EQ(seenCaption, w->Action(6)->text() + " 2 / 5");
    // Taken while the import ran; further down the grid must be visible again.
    EXPECT_TRUE(gridHiddenMeanwhile);
    // The hidden grid keeps its room: the status bar neither rises nor grows.
    EXPECT_EQ(statusBarMeanwhile, w->StatusBar1()->geometry());
    // "Stored" and L1 make two.
    EXPECT_EQ(count("InternalAgenda"), 2) << "L2 has no tab: a note without a name";
    EXPECT_EQ(count("InternalAgenda", "C0 = 'L1' AND C19 = 'Acme'"), 1);
    // An empty caption, a visible grid and a cleared busy flag together mean that the window is
    // back in its resting state after a stop.
    EXPECT_TRUE(w->AdvToolBar1()->caption().isEmpty());
    EXPECT_TRUE(w->DBGrid1()->isVisible());
    EXPECT_FALSE(state().OperatieInCurs);
    EXPECT_EQ(listed(w), (QStringList{"Stored", "L1"})) << "the window lists what was stored";

    QApplication::clipboard()->setText("M1\nM2");
    choose(1);
    answer({QMessageBox::No});
    w->Action6Execute();
    EXPECT_EQ(QApplication::clipboard()->text(), "M1\nM2") << "No leaves the clipboard as it was";
}

// Stopping in the middle keeps what was already stored: 40 of 2000 contacts stay in the table, and
// the run still ends with its summary.
TEST_F(ExchangeWindowTest, LargeCsvImportShowsProgressAndStopsAtTheImportButton)
{
    const QString path = temp.filePath("big.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Name,Organization 1 - Name,Phone 3 - Value\r\n");
    // Each line tests two things: the quoted comma must not split "Acme, Inc", and " ::: " parts
    // two numbers within one cell, of which 0722 goes to C6 and 0733 to C9.
    for (int k = 1; k <= 2000; ++k)
        f.write(QStringLiteral("Contact %1,\"Acme, Inc\",0722 ::: 0733\r\n").arg(k).toUtf8());
    // Closing flushes the buffered lines, so the import reads the whole file.
    f.close();
    TAgenda* w = show("Agenda2");
    exchangeOf(w)->openFile = [path](QWidget*, const QString&) { return path; };
    choose(2, 2);
    answer({QMessageBox::Yes, QMessageBox::Ok});
    stopAfter(w, 40, true);
    stopper.start();
    w->Action6Execute();
    EXPECT_EQ(seenCaption, w->Action(6)->text() + " 40 / 2000");
    // The question holds the number of contacts, so the file is counted before the user is asked
    // and before anything is stored.
    EXPECT_EQ(asked.value(0), state().Afisare_traducere(state().Mesaje[35] + " 2000 " + state().Mesaje[36], 1,
                                                         state().ForceRightToLeft) +
                                  "\n" + state().Mesaje[37]);
    // The contact whose count is showing when the button is pressed is itself stored: caption 40,
    // 40 rows.
    EXPECT_EQ(count("InternalAgenda"), 40);
    EXPECT_EQ(count("InternalAgenda", "C1 = 'Acme, Inc' AND C6 = '0722' AND C9 = '0733'"), 40);
    EXPECT_FALSE(state().OperatieInCurs);
}

TEST_F(ExchangeWindowTest, AHeldBackCaptionStillShowsTheFirstAndLastCountsAndTheOneBeforeAQuestion)
{
    add("InternalAgenda", "Stored");
    TAgenda* w = show("Agenda2");
    // Every count but those always shown is held back for an hour.
    exchangeOf(w)->captionInterval = std::chrono::hours(1);
    QStringList seen;
    QTimer recorder;
    recorder.setInterval(0);
    // The lambda holds seen by reference. That is sound because seen is declared before recorder
    // and so outlives it.
    QObject::connect(&recorder, &QTimer::timeout, [&] {
        const QString c = w->AdvToolBar1()->caption();
        // On an empty list the index is -1, for which value() gives an empty string rather than
        // failing. A caption is recorded only when it differs from the last one, so repeated ticks
        // add nothing.
        if (!c.isEmpty() && seen.value(seen.size() - 1) != c)
            seen << c;
    });
    recorder.start();
    const QString action = w->Action(6)->text();

    // No line has a tab, so none has a name and no duplicate question interrupts the run. Each
    // line is counted all the same, which leaves 1 / 5 and 5 / 5 as the only captions shown.
    QApplication::clipboard()->setText("L1\r\nL2\r\nL3\r\nL4\r\nL5\r\n");
    choose(1);
    answer({QMessageBox::Yes, QMessageBox::Ok});
    w->Action6Execute();
    EXPECT_EQ(seen, (QStringList{action + " 1 / 5", action + " 5 / 5"})) << seen.join(" | ").toStdString();

    seen.clear();
    QString beforeQuestion;
    // The fourth name is already stored, so the duplicate dialog opens while three lines are done.
    // The caption must then be brought up to 3 / 5 although the interval has not passed.
    QApplication::clipboard()->setText("M1\tn\r\nM2\tn\r\nM3\tn\r\nStored\tn\r\nM5\tn\r\n");
    choose(1);
    // The handlers are nested because each waits for the next modal window: the one for the
    // duplicate dialog is queued before Yes is pressed, and the summary's Ok before the dialog is
    // answered.
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "the count's question";
        whenModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<TDubluraContact*>(modal);
            ASSERT_NE(dialog, nullptr) << "Stored is a duplicate";
            beforeQuestion = w->AdvToolBar1()->caption();
            answer({QMessageBox::Ok});
            // Button 3 leaves the stored contact as it is, and the import goes on to the fifth
            // line.
            dialog->AdvSmoothButton3Click();
        });
        box->button(QMessageBox::Yes)->click();
    });
    w->Action6Execute();
    EXPECT_EQ(beforeQuestion, action + " 3 / 5") << beforeQuestion.toStdString();
    EXPECT_EQ(seen.value(seen.size() - 1), action + " 5 / 5") << seen.join(" | ").toStdString();
}

TEST_F(ExchangeWindowTest, BadFilesAreNamedAndImportNothing)
{
    const QString open = temp.filePath("open.csv");
    QFile f(open);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Name\r\nA\r\n\"B\r\nC\r\n");
    f.close();
    TAgenda* w = show("Agenda3");
    exchangeOf(w)->openFile = [open](QWidget*, const QString&) { return open; };
    choose(2, 2);
    // Just one answer is queued, as a file that cannot be read gets its message without the
    // count's question.
    answer({QMessageBox::Ok});
    w->Action6Execute();
    EXPECT_EQ(asked.value(0), open + QStringLiteral(": o valoare între ghilimele nu este închisă, de la linia 3"));
    EXPECT_EQ(count("CommonAgenda"), 0);

    exchangeOf(w)->openFile = [this](QWidget*, const QString&) { return temp.filePath("missing.csv"); };
    choose(2);
    answer({QMessageBox::Ok});
    w->Action6Execute();
    // asked keeps growing within a test, so the second run's message is at index 1.
    EXPECT_TRUE(asked.value(1).startsWith(temp.filePath("missing.csv"))) << asked.value(1).toStdString();

    // The reasons are the interface's, in Romanian here.
    const QString unknown = temp.filePath("unknown.csv");
    QFile u(unknown);
    ASSERT_TRUE(u.open(QIODevice::WriteOnly));
    // The file is sound CSV, but neither "Cod" nor "Suma" is a column the import knows. It is
    // refused rather than imported as contacts without names.
    u.write("Cod,Suma\r\n1,2\r\n");
    u.close();
    exchangeOf(w)->openFile = [unknown](QWidget*, const QString&) { return unknown; };
    choose(2);
    QList<Shown> seen;
    answerBoxesShown({QMessageBox::Ok}, &seen, "Agenda3_import_refused");
    w->Action6Execute();
    EXPECT_EQ(seen.value(0).text, unknown + QStringLiteral(": prima linie nu numește nicio coloană a unei agende"));
    EXPECT_EQ(count("CommonAgenda"), 0);
}

TEST_F(ExchangeWindowTest, ClipboardExportNoLeavesTheClipboardYesWritesLines)
{
    add("CommonAgenda", "Ana", "", "021");
    add("CommonAgenda", "Dan");
    TAgenda* w = show("Agenda3");
    QApplication::clipboard()->setText("kept");
    // The same choice is made twice, first answered No and then Yes, so the question alone decides
    // whether "kept" is replaced.
    choose(1);
    answer({QMessageBox::No});
    w->Action7Execute();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    choose(1);
    answer({QMessageBox::Yes});
    w->Action7Execute();
    // Every line has 20 cells and so 19 tabs, empty cells included: for Ana 5 tabs bring 021 to
    // column C5 and 14 follow; for Dan all 19 follow the name.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "Ana\t\t\t\t\t021" + QString(14, '\t') + "\r\nDan" + QString(19, '\t') + "\r\n");
    EXPECT_TRUE(w->AdvToolBar1()->caption().isEmpty());
}

TEST_F(ExchangeWindowTest, FileExportWritesOnlyAfterYesAndWhole)
{
    add("InternalAgenda", QStringLiteral("Țară Ion"));
    TAgenda* w = show("Agenda2");
    const QString path = temp.filePath("out.csv");
    // Stands in for the save dialog, so both exports below aim at the same path.
    exchangeOf(w)->saveFile = [path](QWidget*, const QString&, const QString&) { return path; };
    choose(2, 1);
    answer({QMessageBox::No});
    w->Action7Execute();
    // The path was already chosen when No was given, so the file must not be created before the
    // answer.
    EXPECT_FALSE(QFile::exists(path)) << "No writes nothing";

    // The two strings are matched place by place: Ț in the first stands where T stands in the
    // second, and ă where a stands, which makes "Țară Ion" into "Tara Ion".
    state().UnicodeChars = QStringLiteral("ĂÂÎȘȚăâîșț");
    state().AsciiChars = QStringLiteral("AAISTaaist");
    // The first check box turns the replacement of letters on.
    choose(2, 1, true);
    answer({QMessageBox::Yes});
    w->Action7Execute();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The name is split at its space with the family name first: "Tara Ion" gives Ion, Tara, an
    // empty middle name and then the whole name. Empty cells are still written as commas.
    EXPECT_EQ(f.readAll(), (vandrel::desktop::exchange::csvHeaderLine(2) + "\r\nIon,Tara,,Tara Ion" +
                            QString(25, ',') + "\r\n")
                               .toLatin1());

    // Nothing can be created under /proc, so the write fails after the Yes, and a second box has
    // to name the path.
    exchangeOf(w)->saveFile = [](QWidget*, const QString&, const QString&) { return QStringLiteral("/proc/x/out.csv"); };
    choose(2);
    answer({QMessageBox::Yes, QMessageBox::Ok});
    w->Action7Execute();
    EXPECT_TRUE(asked.last().startsWith("/proc/x/out.csv")) << asked.last().toStdString();
}

TEST_F(ExchangeWindowTest, VCardsAndTheContactsFolderBothWays)
{
    // Two contacts of one name must not overwrite each other's card, so the second file gets "
    // (2)" in its name.
    add("InternalAgenda", "Ana Pop", "", "021");
    add("InternalAgenda", "Ana Pop", "", "022");
    TAgenda* w = show("Agenda2");
    const QString cards = temp.filePath("cards");
    QDir().mkpath(cards);
    exchangeOf(w)->chooseFolder = [cards](QWidget*, const QString&) { return cards; };
    choose(3, 2);
    answer({QMessageBox::Yes});
    w->Action7Execute();
    EXPECT_TRUE(QFile::exists(cards + "/Ana Pop.vcf"));
    EXPECT_TRUE(QFile::exists(cards + "/Ana Pop (2).vcf"));

    TAgenda* common = show("Agenda3");
    exchangeOf(common)->chooseFolder = [cards](QWidget*, const QString&) { return cards; };
    // A folder of cards brings no count question; the first box is the duplicate dialog.
    choose(3);
    whenModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<TDubluraContact*>(modal);
        ASSERT_NE(dialog, nullptr);
        answer({QMessageBox::Ok});
        // Button 3 keeps the contact stored from the first card read, and the queued Ok is for the
        // summary.
        dialog->AdvSmoothButton3Click();
    });
    common->Action6Execute();
    EXPECT_EQ(count("CommonAgenda"), 1) << "the second card is a duplicate of the first";
    // The space before "(2)" sorts ahead of the dot in "Ana Pop.vcf", so the second contact's
    // card, with 022, is read first and is the one that stays.
    EXPECT_EQ(count("CommonAgenda", "C5 = '022'"), 1) << "files in name order: \"Ana Pop (2).vcf\" first";

    const QString folder = temp.filePath("contacts");
    // The folder does not exist yet; the export makes it. No answer is queued, because this target
    // asks no question.
    exchangeOf(w)->contactsFolder = folder;
    choose(4);
    w->Action7Execute();
    EXPECT_EQ(QDir(folder).entryList({"*.vcf"}, QDir::Files).size(), 2);

    exchangeOf(common)->contactsFolder = folder;
    choose(4);
    whenModal([this](QWidget* modal) {
        auto* dialog = qobject_cast<TDubluraContact*>(modal);
        ASSERT_NE(dialog, nullptr);
        answer({QMessageBox::Ok});
        // Button 2 answers for the rest of the run too: the dialog comes for the first item, and
        // the second is saved without it.
        dialog->AdvSmoothButton2Click();
    });
    common->Action6Execute();
    EXPECT_EQ(count("CommonAgenda"), 1) << "both items are Ana Pop: \"Salvează tot\" overwrites";
    EXPECT_FALSE(state().OperatieInCurs);

    // A folder that cannot be made ends the export with a message that starts with its path.
    exchangeOf(w)->contactsFolder = "/proc/no-such/contacts";
    choose(4);
    answer({QMessageBox::Ok});
    w->Action7Execute();
    EXPECT_TRUE(asked.last().startsWith("/proc/no-such/contacts")) << asked.last().toStdString();
}

TEST_F(ExchangeWindowTest, SingleVCardFileHoldsEveryCardEachFollowedByAnEmptyLine)
{
    add("InternalAgenda", "Ana");
    add("InternalAgenda", "Dan");
    TAgenda* w = show("Agenda2");
    // The chosen folder ends in a slash here, and the file must still land in it under its fixed
    // name.
    exchangeOf(w)->chooseFolder = [this](QWidget*, const QString&) { return temp.path() + "/"; };
    // The second check box asks for one file in place of one file per contact.
    choose(3, 0, false, true);
    answer({QMessageBox::Yes});
    w->Action7Execute();
    QFile f(temp.filePath("Export_Contacts.vcf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_EQ(all.count("BEGIN:VCARD\r\n"), 2);
    EXPECT_EQ(all.count("END:VCARD\r\n\r\n"), 2);
    EXPECT_TRUE(all.endsWith("END:VCARD\r\n\r\n"));
    // The export must not leave single cards beside the common file.
    EXPECT_EQ(QDir(temp.path()).entryList({"*.vcf"}).size(), 1);
}

TEST_F(ExchangeWindowTest, AnImportEndsWithItsSummaryAndNamesWhatItCouldNotTake)
{
    // The stored name is written with comma-below Ș and the given names first, while the card
    // below has cedilla Ş and the family name first. The two must still be taken for the same
    // person.
    add("InternalAgenda", QStringLiteral("Ana-Maria Ștefănescu"));
    TAgenda* w = show("Agenda2");
    const QString cards = temp.filePath("cards");
    QDir().mkpath(cards);
    // ASSERT_TRUE returns from the lambda only, not from the test, and needs the lambda to return
    // void.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(cards + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Three cards for three outcomes: Dan Pop is stored with a note cut from 130 to 100 characters
    // and without his title, whose base64 is broken; the second is a duplicate; the third has no
    // name.
    write("a.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Dan Pop\r\nNOTE:" + QByteArray(130, 'n') +
                       "\r\nEMAIL;TYPE=HOME:dan@home\r\nTITLE;ENCODING=b:#broken#\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nFN:" + QStringLiteral("Ştefănescu Ana-Maria").toUtf8() +
                       "\r\nEND:VCARD\r\nBEGIN:VCARD\r\nTEL:021\r\nEND:VCARD\r\n");
    QByteArray noise;
    // The formula gives the same scrambled bytes on every run (13, 151, ...), so a failure can be
    // repeated.
    for (int k = 0; k < 2048; ++k)
        noise += char((k * 7919 + 13) % 251);
    write("random.vcf", noise);
    exchangeOf(w)->chooseFolder = [cards](QWidget*, const QString&) { return cards; };
    choose(3);
    QString summary, details;
    // Capturing by reference is sound here, as the handlers run inside Action6Execute(), while the
    // test's variables are alive.
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<TDubluraContact*>(modal);
        ASSERT_NE(dialog, nullptr) << "Ştefănescu matches Ana-Maria Ștefănescu";
        // Queued before the dialog is answered, because the answer lets the import run on to its
        // summary.
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "the summary";
            summary = box->text();
            details = box->detailedText();
            screenshot(box, "Agenda2_import_summary");
            box->button(QMessageBox::Ok)->click();
        });
        dialog->AdvSmoothButton3Click();
    });
    w->Action6Execute();
    const auto& m = state().Mesaje;
    // Lines with a count of their own come first: one stored, one nameless, one duplicate left
    // out. Then come the fields with a shortened value (C19) and a refused value (C3), each with
    // how often, and last the file without a card.
    EXPECT_EQ(summary, m[92] + " 1\n" + m[93] + " 0\n" + m[94] + " 1\n" + m[95] + " 1\n" + m[97] + " " +
                           w->dataSet().field(w->dataSet().fieldIndex("C19")).displayLabel + " (1)\n" + m[98] + " " +
                           w->dataSet().field(w->dataSet().fieldIndex("C3")).displayLabel + " (1)\n" + m[100] +
                           " random.vcf");
    EXPECT_TRUE(details.contains("  Dan Pop: ")) << details.toStdString();
    // The HOME address goes to C11 and leaves C4 empty. A refused title does not keep the rest of
    // the card out.
    EXPECT_EQ(count("InternalAgenda", "C0 = 'Dan Pop' AND LENGTH(C19) = 100 AND C11 = 'dan@home' AND C4 = ''"), 1);
    EXPECT_EQ(count("InternalAgenda"), 2);
}

TEST_F(ExchangeWindowTest, AGoogleContactsFileImportsByItsColumnNames)
{
    TAgenda* w = show("Agenda3");
    importSample(w, "google_contacts.csv");
    // An ASSERT, since asked[0] and asked[1] below would be out of range if a box were missing.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].contains(" 3 ")) << asked[0].toStdString();
    const auto& m = state().Mesaje;
    // The question counts three contacts and the summary accounts for all three: two stored and
    // one without a name.
    EXPECT_EQ(asked[1], m[92] + " 2\n" + m[93] + " 0\n" + m[94] + " 1") << "the nameless line said";
    EXPECT_EQ(count("CommonAgenda", QStringLiteral("C0 = 'Ștefănescu Ana-Maria' AND C4 = 'ana@acme.ro' AND "
                                                   "C11 = 'ana.maria@posta.ro' AND C6 = '0722 111 222'")),
              1);
    EXPECT_EQ(count("CommonAgenda", "C0 = 'Popa Ion Vasile' AND C9 = '0744 000 222'"), 1);
}

TEST_F(ExchangeWindowTest, TheContactsFolderImportNamesRefusedValuesAndFilesWithoutACard)
{
    // A card whose telephone is no base64 and whose company is no UTF-8,
    // beside a file of scrambled bytes.
    const QString folder = temp.filePath("contacts");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The samples are copied, so the import works in a temporary folder and the originals stay as
    // they are.
    for (const char* name : {"ana_pop.vcf", "scrambled.vcf"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(EXCHANGE_SAMPLES "/contacts_folder/") + name, folder + "/" + name));
    TAgenda* w = show("Agenda2");
    exchangeOf(w)->contactsFolder = folder;
    choose(4);
    answer({QMessageBox::Ok});
    w->Action6Execute();
    const auto& m = state().Mesaje;
    auto label = [&](const char* field) { return w->dataSet().field(w->dataSet().fieldIndex(field)).displayLabel; };
    // Refused fields share one line, parted by commas in column order, each with its own count.
    EXPECT_EQ(asked.value(0), m[92] + " 1\n" + m[93] + " 0\n" + m[98] + " " + label("C1") + " (1), " + label("C5") +
                                  " (1)\n" + m[100] + " scrambled.vcf");
    // The company and the telephone stay empty, and the name and e-mail of the same card are still
    // taken.
    EXPECT_EQ(count("InternalAgenda", "C0 = 'Ana Pop' AND C4 = 'ana@acme.ro' AND C1 = '' AND C5 = ''"), 1);
}

TEST_F(ExchangeWindowTest, ASpreadsheetsSemicolonFileInWindows1250Imports)
{
    TAgenda* w = show("Agenda3");
    importSample(w, "semicolons_windows1250.csv");
    ASSERT_EQ(asked.size(), 2) << asked.join(" | ").toStdString();
    EXPECT_TRUE(asked[0].contains(" 2 ")) << asked[0].toStdString();
    // The quoted company keeps its semicolon although that is the separator, and the comma in the
    // note splits nothing. Windows-1250 has only the cedilla forms Ţ and Ş, and they are stored as
    // they came.
    EXPECT_EQ(count("CommonAgenda", QStringLiteral("C0 = 'Ţară Ştefan' AND C1 = 'Acme; Filiala Cluj' AND "
                                                   "C19 = 'Preţ 12,50 lei' AND C4 = 'stefan@acme.ro'")),
              1);
    EXPECT_EQ(count("CommonAgenda", QStringLiteral("C0 = 'Mureşan Ioana' AND C6 = '0744 000 111'")), 1);
}
