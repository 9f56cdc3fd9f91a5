#pragma once

// The import and export of a phonebook window (its actions Action6 and
// Action7): the frame (the program's busy flag, the refusals, the chooser),
// then the source or target chosen: the clipboard, a CSV or text file,
// vCard files, the user's contacts folder.
//
// While one runs the grid is hidden and the ribbon group AdvToolBar1 shows
// the progress; after each contact the window handles its events, so that
// a second press of the action (or any other) stops the run after that
// contact. The progress caption follows the count at a bounded rate
// (captionInterval) and always shows the first and the last item's count,
// the count a stop ends at and the count before the duplicate dialog asks.
// Files are written whole, and only after a Yes and a first contact; a
// file, folder or database that fails is named in a message box.

#include "contact_values.h"
#include "desktop_program.h"
#include "exchange_window.h"
#include "import_pipeline.h"
#include "import_report.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>

namespace vandrel::desktop {

class DesktopState;
class TDubluraContact;
class TExportContacte;
class TImportContacte;

class ContactExchange : public QObject, public AgendaExchange {
    Q_OBJECT
public:
    ContactExchange(DesktopProgram& program, QObject* parent);

    void importContacts(ExchangeWindow& window) override;
    void exportContacts(ExchangeWindow& window) override;

    // The file and folder dialogs (tests answer them): an empty answer is a
    // cancel.
    std::function<QString(QWidget*, const QString& title, const QString& suggested)> saveFile;
    std::function<QString(QWidget*, const QString& title)> openFile;
    std::function<QString(QWidget*, const QString& title)> chooseFolder;
    // The user's contacts folder.
    QString contactsFolder;
    // How long the progress caption keeps a count at the least: each change
    // lays out and paints the ribbon, which costs as much as storing a
    // contact. Zero: every count is shown.
    std::chrono::milliseconds captionInterval{50};

private:
    DesktopState& state() const;
    TImportContacte* importChooser() const;
    TExportContacte* exportChooser() const;
    TDubluraContact* duplicateDialog() const;

    // The refusals before the chooser (messages 33, 34, 40), shown; the
    // stop flag set.
    bool refused(ExchangeWindow& w, bool importing);
    // The count question of the imports (message 35) and exports (41).
    bool confirmCount(ExchangeWindow& w, int first, int n);
    // The progress caption after item i of n; false when a stop was asked.
    bool progress(ExchangeWindow& w, bool importing, int i, int n);
    // The count progress holds back, shown now.
    void showCount();
    void fail(ExchangeWindow& w, const QString& error);
    void hideGrid(ExchangeWindow& w);
    void endSource(ExchangeWindow& w);

    void importClipboard(ExchangeWindow& w);
    void importFile(ExchangeWindow& w);
    void importVCards(ExchangeWindow& w);
    void importFolder(ExchangeWindow& w);
    // Every import's end: the batch committed, the rows read again, the
    // grid shown, a file's and the database's error named, then the
    // summary.
    void finishImport(ExchangeWindow& w, exchange::ImportPipeline& pipeline, QString error,
                      const exchange::SourceOutcome& source, const QString& fileError = QString());
    void summarise(ExchangeWindow& w, const exchange::ImportSummary& summary, const exchange::SourceOutcome& source);
    void exportClipboard(ExchangeWindow& w);
    void exportFile(ExchangeWindow& w, int flavour, bool ascii);
    void exportVCards(ExchangeWindow& w, int flavour, bool ascii, bool single);
    void exportFolder(ExchangeWindow& w);

    DesktopProgram& program_;
    // The count progress was given last, and whether it is still to show.
    struct Count {
        ExchangeWindow* window = nullptr;
        bool importing = false;
        int i = 0, n = 0;
    } count_;
    bool countHeld_ = false;
    QElapsedTimer countShown_;
};

}  // namespace vandrel::desktop
