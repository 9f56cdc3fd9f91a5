/*
 * Runs the phonebook's imports and exports for a window, from the chooser to the closing message.
 * importContacts and exportContacts check that the run is allowed, show the chooser and pass its
 * Tip to one method for the clipboard, a CSV file, vCards or the contacts folder. Imports send
 * each contact through an ImportRun and end in finishImport, which shows the summary; exports read
 * all listed rows first. progress() is called between contacts: it updates the caption, lets the
 * window take events and reports a stop. The grid is hidden during the work, and endSource brings
 * it back.
 */
#include "contact_exchange.h"

#include "ascii_conversion.h"
#include "clipboard_lines.h"
#include "contact_record.h"
#include "contacts_folder.h"
#include "csv_contacts.h"
#include "data_set.h"
#include "desktop_state.h"
#include "dublura_contact.h"
#include "exchange_chooser.h"
#include "folder_exchange.h"
#include "import_pipeline.h"
#include "import_report.h"
#include "plain_text.h"
#include "text_codec.h"
#include "vcard_contacts.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace vandrel::desktop {

namespace ex = exchange;

namespace {

// Mesaje entries 92 to 100: the headings of an import's summary.
constexpr size_t kFirstSummaryMessage = 92;

// The duplicate dialog as the pipeline's resolver; beforeAsk runs before
// the dialog shows.
class DialogResolver : public ex::DuplicateResolver {
public:
    // beforeAsk is empty for the folder export, which has no held count to show.
    explicit DialogResolver(TDubluraContact* dialog, std::function<void()> beforeAsk = {})
        : dialog_(dialog), beforeAsk_(std::move(beforeAsk))
    {
    }
    ex::ContactValues ask(const ex::ContactValues& incoming, const ex::ContactValues& stored,
                          DuplicateAnswer& answer) override
    {
        // Without the dialog nobody can be asked, so the duplicate is declined and the stored
        // contact is left alone.
        if (!dialog_) {
            answer.RenuntaContact = true;
            return incoming;
        }
        if (beforeAsk_)
            beforeAsk_();
        const QStringList typed = dialog_->ask(ex::toList(incoming), ex::toList(stored));
        // The answer is copied at once, since the dialog clears its own the next time it shows.
        answer = dialog_->answer;
        return ex::fromList(typed);
    }

private:
    TDubluraContact* dialog_;
    std::function<void()> beforeAsk_;
};

// What an import stores through: the window's table (the chosen owner's
// rows in the personal phonebook), the duplicate dialog, the pipeline.
struct ImportRun {
    // Members are built in the order they are declared, not in the order of this list. The
    // pipeline is made from target and resolver, so it has to stay declared after both.
    ImportRun(ExchangeWindow& w, TDubluraContact* dialog, std::function<void()> beforeAsk)
        : target(w.dataSet().connection(), w.dataSet().table(), w.ownerKey(), w.code(),
                 w.dataSet().sortField(), w.dataSet().sortOrder()),
          resolver(dialog, std::move(beforeAsk)),
          pipeline(target, resolver)
    {
        pipeline.begin();
    }
    ex::SqlContactTarget target;
    DialogResolver resolver;
    ex::ImportPipeline pipeline;
};

// The rows the window lists, in its order.
QVector<ex::ListedContact> listedContacts(DataSet& ds)
{
    // The data set loads its rows in blocks as the grid needs them; without this only the blocks
    // already loaded would be exported.
    ds.fetchAll();
    // The field positions are looked up once, before the loop, rather than by name for each of the
    // twenty values of each row.
    std::array<int, ex::kExchangedColumns> fields{};
    for (int k = 0; k < ex::kExchangedColumns; ++k)
        fields[size_t(k)] = ds.fieldIndex(contactColumn(k));
    const int key = ds.fieldIndex(QStringLiteral("CNP"));
    QVector<ex::ListedContact> out;
    out.reserve(ds.rowCount());
    for (int r = 0; r < ds.rowCount(); ++r) {
        ex::ListedContact c;
        for (int k = 0; k < ex::kExchangedColumns; ++k)
            c.values[size_t(k)] = ds.value(r, fields[size_t(k)]).toString();
        c.key = ds.value(r, key).toString();
        out << c;
    }
    return out;
}

QString withoutSlash(QString folder)
{
    // The size test keeps the root folder: "/tmp/out//" becomes "/tmp/out", but "/" stays "/".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

}  // namespace

ContactExchange::ContactExchange(DesktopProgram& program, QObject* parent) : QObject(parent), program_(program)
{
    // The file choosers are held as functions, so that a caller can put its own in their place and
    // run an import or export without a native dialog.
    saveFile = [](QWidget* parent, const QString& title, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, title, QDir::home().filePath(suggested),
                                            QStringLiteral("*.csv;;*.txt"));
    };
    openFile = [](QWidget* parent, const QString& title) {
        return QFileDialog::getOpenFileName(parent, title, QDir::homePath(), QStringLiteral("*.csv;;*.txt"));
    };
    chooseFolder = [](QWidget* parent, const QString& title) {
        return QFileDialog::getExistingDirectory(parent, title, QDir::homePath());
    };
    contactsFolder = ex::VdirContactsFolder::defaultPath();
}

DesktopState& ContactExchange::state() const { return program_.state(); }

TImportContacte* ContactExchange::importChooser() const
{
    DesktopForm* f = program_.window(QStringLiteral("ImportContacte"));
    return f ? qobject_cast<TImportContacte*>(f->widget()) : nullptr;
}

TExportContacte* ContactExchange::exportChooser() const
{
    DesktopForm* f = program_.window(QStringLiteral("ExportContacte"));
    return f ? qobject_cast<TExportContacte*>(f->widget()) : nullptr;
}

// Null when no window of that name exists or it is of another type. The choosers' callers then do
// nothing, while DialogResolver takes a null dialog and declines each duplicate.
TDubluraContact* ContactExchange::duplicateDialog() const
{
    DesktopForm* f = program_.window(QStringLiteral("DubluraContact"));
    return f ? qobject_cast<TDubluraContact*>(f->widget()) : nullptr;
}

// first is the message that opens the line: 35 for an import, 41 for an export. With n = 12 the
// box reads message 35 or 41, "12", message 36, and message 37 on the next line. Only Yes gives
// true; closing the box counts as No.
bool ContactExchange::confirmCount(ExchangeWindow& w, int first, int n)
{
    DesktopState& s = state();
    const QString line = s.Afisare_traducere(
        s.Mesaje[size_t(first)] + QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ') + s.Mesaje[36], 1,
        s.ForceRightToLeft);
    QWidget* over = w.exchangeParent();
    PlainMessageBox box(QMessageBox::Information, over->windowTitle(), line + QLatin1Char('\r') + s.Mesaje[37],
                    QMessageBox::Yes | QMessageBox::No, over);
    return box.exec() == QMessageBox::Yes;
}

// Called after each step with i from 1 to n; false means the caller has to stop. The caption is
// rewritten for the first step, the last one and whenever captionInterval has passed. In between,
// the count is only held, so a fast import does not spend its time on painting.
bool ContactExchange::progress(ExchangeWindow& w, bool importing, int i, int n)
{
    count_ = {&w, importing, i, n};
    countHeld_ = true;
    if (i <= 1 || i >= n || !countShown_.isValid() || countShown_.elapsed() >= captionInterval.count())
        showCount();
    // Runs at every step, even when the caption is not rewritten: a click on stop is delivered
    // here, and stopAsked() would not see it otherwise.
    QCoreApplication::processEvents();
    if (!w.stopAsked())
        return true;
    // Brings the caption up to the step the run really stopped at. It does nothing if that count
    // is already shown.
    showCount();
    return false;
}

void ContactExchange::showCount()
{
    // Shows a held count once. The imports also call it before the duplicate dialog opens, so that
    // the caption behind the dialog is not left at an older number.
    if (!countHeld_)
        return;
    countHeld_ = false;
    ExchangeWindow& w = *count_.window;
    w.showProgress(w.actionCaption(count_.importing) + QLatin1Char(' ') + QString::number(count_.i) +
                   QStringLiteral(" / ") + QString::number(count_.n));
    countShown_.start();
}

void ContactExchange::fail(ExchangeWindow& w, const QString& error)
{
    QWidget* over = w.exchangeParent();
    PlainMessageBox box(QMessageBox::Critical, over->windowTitle(), error, QMessageBox::Ok, over);
    box.exec();
}

void ContactExchange::hideGrid(ExchangeWindow& w) { w.setGridShown(false); }

void ContactExchange::endSource(ExchangeWindow& w)
{
    // Dropped before the caption is emptied, or a later showCount() would write the old count back
    // into a window at rest.
    countHeld_ = false;
    w.showProgress(QString());
    w.setGridShown(true);
}

bool ContactExchange::refused(ExchangeWindow& w, bool importing)
{
    DesktopState& s = state();
    // 0 stands for no refusal. The first test that holds gives the message, so a personal
    // phonebook without an owner is refused with 33 even when a filter is active too.
    int message = 0;
    if (w.personal() && !w.ownerKey())
        message = 33;
    else if (importing && s.FiltruContacte.FiltruActiv)
        message = 34;
    else if (!importing && w.dataSet().recordCount() == 0)
        message = 40;
    if (message == 0)
        return false;
    fail(w, s.Mesaje[size_t(message)]);
    w.askStop();
    return true;
}

void ContactExchange::importContacts(ExchangeWindow& w)
{
    TImportContacte* chooser = importChooser();
    // The order matters: refused() comes first so that its message appears even without a chooser,
    // and beginRun() last, so that a run begins only when nothing else turns it down. From there
    // each path leads to endRun().
    if (refused(w, true) || !chooser || !w.beginRun())
        return;
    // The chooser is a lasting window. With Tip set to 0, closing it without a choice reaches the
    // default case instead of repeating the choice made last time.
    chooser->Tip = 0;
    chooser->exec();
    switch (chooser->Tip) {
    case 1: importClipboard(w); break;
    case 2: importFile(w); break;
    case 3: importVCards(w); break;
    case 4: importFolder(w); break;
    default: break;
    }
    w.endRun();
}

void ContactExchange::exportContacts(ExchangeWindow& w)
{
    TExportContacte* chooser = exportChooser();
    if (refused(w, false) || !chooser || !w.beginRun())
        return;
    chooser->Tip = 0;
    chooser->exec();
    switch (chooser->Tip) {
    // Format and the check boxes are read after exec() has returned, so they are as the user left
    // them.
    case 1: exportClipboard(w); break;
    case 2: exportFile(w, chooser->Format, chooser->ExportASCII()); break;
    case 3: exportVCards(w, chooser->Format, chooser->ExportASCII(), chooser->VCardUnic()); break;
    case 4: exportFolder(w); break;
    default: break;
    }
    w.endRun();
}

void ContactExchange::importClipboard(ExchangeWindow& w)
{
    QClipboard* clipboard = QApplication::clipboard();
    QStringList lines = ex::splitLines(clipboard->text());
    // lines is captured by reference: called at the end, this puts back whatever the loop has not
    // taken. After a complete import that is an empty text.
    auto giveBack = [&] {
        QString rest;
        for (const QString& l : std::as_const(lines))
            rest += l + QStringLiteral("\r\n");
        clipboard->setText(rest);
    };
    const int n = int(lines.size());
    // Nothing taken: the clipboard stays as it was.
    if (n == 0 || !confirmCount(w, 35, n))
        return;
    hideGrid(w);
    ImportRun run(w, duplicateDialog(), [this] { showCount(); });
    ex::ImportPipeline& pipeline = run.pipeline;
    QString error;
    for (int i = 1; !lines.isEmpty(); ++i) {
        if (!pipeline.run(ex::clipboardValues(lines.first()), ex::allCarried())) {
            error = pipeline.error();
            break;
        }
        lines.removeFirst();
        // Called before the pipeline's own stop is looked at, so the count takes in this contact
        // even when the user has just ended the import in the dialog.
        const bool go = progress(w, true, i, n);
        if (pipeline.stopAsked() || !go)
            break;
    }
    finishImport(w, pipeline, error, {int(lines.size()), {}});
    giveBack();
}

void ContactExchange::importFile(ExchangeWindow& w)
{
    const QString path = openFile(w.exchangeParent(), state().Mesaje[38]);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(w, QStringLiteral("%1: %2").arg(path, file.errorString()));
        return;
    }
    // The file is read through twice, for its count and then contact by
    // contact, rather than held as lists of fields all at once.
    const QString text = ex::decodeText(file.readAll());
    // Found once from the whole text and given to both readers, so that the count and the import
    // cut the file in the same way.
    const QChar separator = ex::csvSeparator(text);
    ex::CsvReader counter(text, separator);
    QStringList header;
    const bool any = counter.next(&header);
    int n = 0;
    // The header has been read already, so n counts contacts only. Passing null skips the building
    // of a field list.
    while (counter.next(nullptr))
        ++n;
    DesktopState& s = state();
    // Tested before the check for an empty file, so that an unclosed quote is always named with
    // its line and never ends in a silent return. Nothing has been stored at this point.
    if (counter.openQuoteLine() > 0) {
        fail(w, refusalText(path, s.Mesaje[msg::kQuoteNotClosed] + QLatin1Char(' ') +
                                      QString::number(counter.openQuoteLine())));
        return;
    }
    if (!any)
        return;
    const ex::CsvColumns columns = ex::CautaColoane(header);
    if (!columns.any()) {
        fail(w, refusalText(path, s.Mesaje[msg::kNoColumns]));
        return;
    }
    if (n == 0 || !confirmCount(w, 35, n))
        return;
    hideGrid(w);
    ImportRun run(w, duplicateDialog(), [this] { showCount(); });
    ex::ImportPipeline& pipeline = run.pipeline;
    const ex::CarriedColumns carried = columns.carried();
    QString error;
    int taken = 0;
    ex::CsvReader reader(text, separator);
    QStringList record;
    // Passes over the header, which the counting reader has already given to CautaColoane.
    reader.next(nullptr);
    for (int i = 1; i <= n && reader.next(&record); ++i) {
        ex::ValueNotes notes;
        const ex::ContactValues values = ex::csvValues(columns, record, &notes);
        if (!pipeline.run(values, carried, notes)) {
            error = pipeline.error();
            break;
        }
        // Counts the contacts that went through; the rest are reported as not read. With 100
        // contacts and a failure at the 41st, taken is 40 and 60 are left, the failed one among
        // them.
        ++taken;
        const bool go = progress(w, true, i, n);
        if (pipeline.stopAsked() || !go)
            break;
    }
    finishImport(w, pipeline, error, {n - taken, {}});
}

void ContactExchange::importVCards(ExchangeWindow& w)
{
    const QString chosen = chooseFolder(w.exchangeParent(), state().Mesaje[39]);
    if (chosen.isEmpty())
        return;
    const QDir dir(chosen);
    if (!dir.exists()) {
        fail(w, refusalText(chosen, state().Mesaje[msg::kNoSuchFolder]));
        return;
    }
    hideGrid(w);
    QStringList names;
    // The suffix is compared without regard to case, so "CARD.VCF" is read too. Sorting by name
    // fixes the order of the import, which decides which of two cards with one name comes first.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name))
        if (f.suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0)
            names << f.fileName();
    // Every file is read before the first card is stored, so that a stop
    // knows how many cards it leaves.
    struct Cards {
        QVector<ex::ContactValues> values;
        QVector<ex::ValueNotes> notes;
    };
    QVector<Cards> files;
    ex::SourceOutcome outcome;
    QString fileError;
    for (const QString& name : std::as_const(names)) {
        QFile file(dir.filePath(name));
        Cards cards;
        // A file gone since the listing is no error: it adds an empty entry, and files stays in
        // step with names. One that exists but cannot be opened ends the reading; the files before
        // it are still imported, and finishImport shows the error.
        if (file.exists() && !file.open(QIODevice::ReadOnly)) {
            fileError = QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
            break;
        }
        if (file.isOpen()) {
            cards.values = ex::readVCards(file.readAll(), &cards.notes);
            if (cards.values.isEmpty())
                outcome.emptyFiles << name;
        }
        // Counts all cards up front; each one that goes through takes one off again. Files of 3
        // and 2 cards give 5, and a stop after the fourth card leaves 1.
        outcome.notRead += int(cards.values.size());
        files << cards;
    }
    ImportRun run(w, duplicateDialog(), [this] { showCount(); });
    ex::ImportPipeline& pipeline = run.pipeline;
    QString dbError;
    const int n = int(names.size());
    bool stop = false;
    for (int i = 0; i < files.size() && !stop && dbError.isEmpty(); ++i) {
        const Cards& cards = files[i];
        for (int c = 0; c < cards.values.size(); ++c) {
            if (!pipeline.run(cards.values[c], ex::vcardCarried(), cards.notes.value(c))) {
                dbError = pipeline.error();
                break;
            }
            --outcome.notRead;
            // progress() counts files here, not cards. Without this call a stop asked for within a
            // file of many cards would wait until the end of that file.
            QCoreApplication::processEvents();
            if (pipeline.stopAsked() || w.stopAsked()) {
                stop = true;
                break;
            }
        }
        if (dbError.isEmpty() && !progress(w, true, i + 1, n))
            stop = true;
    }
    finishImport(w, pipeline, dbError, outcome, fileError);
}

void ContactExchange::importFolder(ExchangeWindow& w)
{
    hideGrid(w);
    ex::VdirContactsFolder folder(contactsFolder);
    ImportRun run(w, duplicateDialog(), [this] { showCount(); });
    // The folder's import runs its own loop; the lambda gives it the same caption and stop as the
    // other sources.
    const ex::FolderImportResult r =
        ex::importFromFolder(folder, run.pipeline, [&](int i, int n) { return progress(w, true, i, n); });
    // The folder's own failure is named apart from the database's.
    if (!r.opened) {
        endSource(w);
        fail(w, refusalText(contactsFolder, state().Mesaje[msg::kFolderNotMade]));
        return;
    }
    finishImport(w, run.pipeline, r.error, {r.notRead, r.passedOver});
}

void ContactExchange::finishImport(ExchangeWindow& w, ex::ImportPipeline& pipeline, QString error,
                                   const ex::SourceOutcome& source, const QString& fileError)
{
    // finish() stands on the left so that it runs even after an error. The error that ended the
    // loop is kept, and the pipeline's own is taken only when there was none.
    if (!pipeline.finish() && error.isEmpty())
        error = pipeline.error();
    // Read again before the grid comes back, so that it appears with the stored contacts and the
    // messages below open over a window already restored.
    w.dataSet().refresh();
    endSource(w);
    if (!fileError.isEmpty())
        fail(w, fileError);
    if (!error.isEmpty())
        program_.showDatabaseError(w.exchangeParent(), error);
    // Shown after an error as well, for the contacts counted until then.
    summarise(w, pipeline.summary(), source);
}

void ContactExchange::summarise(ExchangeWindow& w, const ex::ImportSummary& summary, const ex::SourceOutcome& source)
{
    // The words of an installation whose texts predate the summary.
    static const char* const kFallback[] = {"Contacte noi:",
                                            "Contacte actualizate:",
                                            "Omise, fără nume:",
                                            "Omise, dubluri lăsate neschimbate:",
                                            "Necitite, importul a fost oprit:",
                                            "Valori scurtate la mărimea câmpului:",
                                            "Valori refuzate, codare greșită:",
                                            "Valori fără câmp liber:",
                                            "Fișiere fără niciun contact:"};
    DesktopState& s = state();
    ex::ReportWords words;
    // Heading k is message 92 + k, from 92 for new contacts to 100 for files without any.
    // kFallback follows the same order and needs an entry for each heading.
    for (size_t k = 0; k < words.headings.size(); ++k) {
        const QString& text = s.Mesaje[kFirstSummaryMessage + k];
        words.headings[k] = text.isEmpty() ? QString::fromUtf8(kFallback[k]) : text;
    }
    const DataSet& ds = w.dataSet();
    for (int k = 0; k < ex::kExchangedColumns; ++k) {
        // A column is named in the report as the grid's title names it; one the data set lacks
        // goes by its column name.
        const int f = ds.fieldIndex(contactColumn(k));
        words.fields[size_t(k)] = f >= 0 ? ds.field(f).displayLabel : contactColumn(k);
    }
    const ex::ImportReport report = ex::importReport(summary, source, words);
    QWidget* over = w.exchangeParent();
    PlainMessageBox box(QMessageBox::Information, over->windowTitle(),
                        s.Afisare_traducere(report.text, 1, s.ForceRightToLeft), QMessageBox::Ok, over);
    if (!report.details.isEmpty())
        box.setDetailedText(report.details);
    box.exec();
}

void ContactExchange::exportClipboard(ExchangeWindow& w)
{
    // The rows are read before the question, since their number is part of it.
    hideGrid(w);
    const QVector<ex::ListedContact> rows = listedContacts(w.dataSet());
    const int n = int(rows.size());
    if (n > 0 && confirmCount(w, 41, n)) {
        QString text;
        for (int i = 1; i <= n; ++i) {
            text += ex::clipboardLine(rows[i - 1].values) + QStringLiteral("\r\n");
            if (!progress(w, false, i, n))
                break;
        }
        // After a stop the clipboard gets the lines made so far, the current one included: stopped
        // at 3 of 10, it holds three. Answering No leaves it as it was.
        QApplication::clipboard()->setText(text);
    }
    endSource(w);
}

void ContactExchange::exportFile(ExchangeWindow& w, int flavour, bool ascii)
{
    const QString path = saveFile(w.exchangeParent(), state().Mesaje[42], QStringLiteral("Export.csv"));
    if (path.isEmpty())
        return;
    hideGrid(w);
    const QVector<ex::ListedContact> rows = listedContacts(w.dataSet());
    const int n = int(rows.size());
    DesktopState& s = state();
    if (n > 0 && confirmCount(w, 41, n)) {
        QString text = ex::csvHeaderLine(flavour) + QStringLiteral("\r\n");
        for (int i = 1; i <= n; ++i) {
            ex::ContactValues v = rows[i - 1].values;
            // Converts the values only; the header line stays as csvHeaderLine gives it. The text
            // is then written as Windows-1250, without this choice as UTF-8.
            if (ascii)
                for (QString& value : v)
                    value = ConvertToString(value, s.UnicodeChars, s.AsciiChars);
            text += ex::csvContactLine(flavour, v) + QStringLiteral("\r\n");
            if (!progress(w, false, i, n))
                break;
        }
        QString error;
        const QByteArray bytes = ascii ? ex::encodeWindows1250(text) : text.toUtf8();
        // The file is written in one go after the loop, so a stopped export still gives a file,
        // with the contacts up to the stop.
        if (!ex::writeFileWhole(path, bytes, &error)) {
            endSource(w);
            fail(w, error);
            return;
        }
    }
    endSource(w);
}

void ContactExchange::exportVCards(ExchangeWindow& w, int flavour, bool ascii, bool single)
{
    const QString chosen = chooseFolder(w.exchangeParent(), state().Mesaje[43]);
    if (chosen.isEmpty())
        return;
    const QDir dir(withoutSlash(chosen));
    if (!dir.exists()) {
        fail(w, refusalText(chosen, state().Mesaje[msg::kNoSuchFolder]));
        return;
    }
    hideGrid(w);
    const QVector<ex::ListedContact> rows = listedContacts(w.dataSet());
    const int n = int(rows.size());
    DesktopState& s = state();
    QString error;
    if (n > 0 && confirmCount(w, 41, n)) {
        // File names used in this run, so that two contacts with the same display name get a file
        // each.
        QSet<QString> taken;
        QByteArray all;
        for (int i = 1; i <= n; ++i) {
            ex::ContactValues v = rows[i - 1].values;
            if (ascii)
                for (QString& value : v)
                    value = ConvertToString(value, s.UnicodeChars, s.AsciiChars);
            QString display;
            const QStringList lines =
                ex::CreeazaVCard(v, flavour, ascii, QDateTime::currentDateTimeUtc(), &display, ascii);
            const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            const QByteArray bytes = ascii ? ex::encodeWindows1250(text) : text.toUtf8();
            if (single) {
                // Each card already ends in a line break, so this adds an empty line after it.
                all += bytes + "\r\n";
            } else {
                const QString name = ex::uniqueFileName(ex::vcardFileName(display), QStringLiteral(".vcf"), taken);
                // A failed write ends the export; the files written before it stay in the folder.
                if (!ex::writeFileWhole(dir.filePath(name), bytes, &error))
                    break;
            }
            if (!progress(w, false, i, n))
                break;
        }
        // The single file is written only here, after a stop too, and then holds the cards made
        // until then.
        if (single && error.isEmpty())
            ex::writeFileWhole(dir.filePath(QStringLiteral("Export_Contacts.vcf")), all, &error);
    }
    endSource(w);
    if (!error.isEmpty())
        fail(w, error);
}

void ContactExchange::exportFolder(ExchangeWindow& w)
{
    hideGrid(w);
    const QVector<ex::ListedContact> rows = listedContacts(w.dataSet());
    ex::VdirContactsFolder folder(contactsFolder);
    DialogResolver resolver(duplicateDialog());
    DesktopState& s = state();
    const bool byName = w.personal();
    // Reports the scan of the folder before the export itself. The personal phonebook shows a
    // running count, the others the words of the export question, as caption only: nothing waits
    // for a reply. Returning false ends the scan.
    auto scanned = [&](int i, int n) {
        const QString text =
            byName ? s.Afisare_traducere(s.Mesaje[44] + QLatin1Char(' ') + QString::number(i) + QStringLiteral(" / ") +
                                             QString::number(n),
                                         1, s.ForceRightToLeft)
                   : s.Afisare_traducere(s.Mesaje[41] + QLatin1Char(' ') + QString::number(n) + QLatin1Char(' ') +
                                             s.Mesaje[36],
                                         1, s.ForceRightToLeft) +
                         QLatin1Char('\r') + s.Mesaje[37];
        w.showProgress(text);
        QCoreApplication::processEvents();
        return !w.stopAsked();
    };
    const ex::FolderExportResult r = ex::exportToFolder(folder, rows, byName, resolver, scanned,
                                                        [&](int i, int n) { return progress(w, false, i, n); });
    endSource(w);
    // A folder that could not be opened has its own message; r.error is shown only for a failure
    // after that.
    if (!r.opened)
        fail(w, refusalText(contactsFolder, s.Mesaje[msg::kFolderNotMade]));
    else if (!r.ok)
        fail(w, r.error);
}

}  // namespace vandrel::desktop
