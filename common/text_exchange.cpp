/*
 * Turns tab-separated lines into text rows and back, and writes such rows into the table
 * Translate. Parsed IDs stay as written; they are upper-cased where they are compared or inserted.
 * A load reads and checks its folders in memory, merges the overlay and sorts, and only then
 * starts a transaction, so a bad file never reaches the table. Replacing and loading share the
 * transaction wrapper and the insert step: the first deletes the old rows, the second stops when
 * it finds some.
 */
#include "text_exchange.h"

#include "text_lines.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace vandrel {

std::optional<TextExchangeRow> parseTextExchangeLine(const QString& line)
{
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return std::nullopt;
    TextExchangeRow row;
    row.id = line.left(tab);
    if (!row.id.contains(QLatin1String("ID")))
        return std::nullopt;
    const QString rest = line.mid(tab + 1);
    row.cells = rest.split(QLatin1Char('\t'));
    // split gives at least one part even for an empty rest, so last() is valid. One empty part
    // goes at most: "a", tab, tab leaves "a" and one empty cell.
    if (row.cells.last().isEmpty())
        row.cells.removeLast();
    return row;
}

std::optional<std::vector<TextExchangeRow>> parseTextExchange(const QString& text)
{
    const QStringList lines = TextLines(text);
    if (lines.isEmpty() || !parseTextExchangeLine(lines.first()))
        return std::nullopt;
    std::vector<TextExchangeRow> rows;
    for (const QString& line : lines)
        if (auto row = parseTextExchangeLine(line))
            rows.push_back(std::move(*row));
    return rows;
}

QString formatTextExchange(const std::vector<std::pair<QString, QString>>& rows)
{
    QStringList lines;
    for (const auto& [id, texts] : rows) {
        QString line = id;
        // TextLines drops the break after the last text, so "a\r\nb\r\n" adds two cells, not
        // three.
        for (const QString& text : TextLines(texts))
            line += QLatin1Char('\t') + text;
        lines << line;
    }
    if (lines.isEmpty())
        lines << QString();
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString storedTexts(const QStringList& cells)
{
    // The break after the last cell matters: {"a", ""} is stored as "a\r\n\r\n" and reads back as
    // two lines, with the empty one kept.
    QString out;
    for (const QString& cell : cells)
        out += cell + QStringLiteral("\r\n");
    return out;
}

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Runs `body` between BEGIN IMMEDIATE and COMMIT, rolling back when it fails.
template <typename Body>
bool inTransaction(QSqlDatabase db, QString* error, Body body)
{
    QSqlQuery q(db);
    // IMMEDIATE takes SQLite's write lock at once, so no other writer can come between a check in
    // the body and the writes after it.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return fail(error, q.lastError().text());
    // The body has already filled in error.
    if (!body()) {
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return false;
    }
    if (!q.exec(QStringLiteral("COMMIT"))) {
        // The rollback runs on a query of its own, so q still holds the error of COMMIT for the
        // next line.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return fail(error, q.lastError().text());
    }
    return true;
}

bool insertRows(QSqlDatabase db, const std::vector<TextExchangeRow>& rows, QString* error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Translate (C0, C1) VALUES (?, ?)"));
    for (const TextExchangeRow& row : rows) {
        // Upper-casing comes before the length check because it can lengthen a text: "ß" becomes
        // "SS". An ID of 10 characters passes, one of 11 fails, and the caller's transaction then
        // takes back the rows already inserted.
        const QString id = row.id.toUpper();
        if (id.size() > kTextIdLength)
            return fail(error, QStringLiteral("the text ID \"%1\" is longer than %2 characters").arg(id).arg(kTextIdLength));
        q.addBindValue(id);
        q.addBindValue(storedTexts(row.cells));
        if (!q.exec())
            return fail(error, q.lastError().text());
    }
    return true;
}

}  // namespace

bool replaceInterfaceTexts(SettingsFile& file, const std::vector<TextExchangeRow>& rows, QString* error)
{
    if (!file.ensureTranslateTable())
        return fail(error, QStringLiteral("cannot create the table Translate"));
    QSqlDatabase db = file.database();
    return inTransaction(db, error, [&] {
        QSqlQuery q(db);
        // Deleting inside the transaction lets a failed insert bring the old rows back. With no
        // new rows the table ends up empty, and that counts as success.
        if (!q.exec(QStringLiteral("DELETE FROM Translate")))
            return fail(error, q.lastError().text());
        return insertRows(db, rows, error);
    });
}

namespace {

// The rows of every *.tsv file of a folder, by file name order; an ID twice
// is refused.
bool readTextFolder(const QString& folder, std::vector<TextExchangeRow>& rows, QString* error)
{
    // One set for all files, so a repeat is found within a file as well as between two.
    QSet<QString> seen;
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    // A folder that does not exist also ends here, since its list is empty.
    if (names.isEmpty())
        return fail(error, QStringLiteral("no *.tsv texts in %1").arg(folder));
    for (const QString& name : names) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            return fail(error, QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString()));
        const auto parsed = parseTextExchange(QString::fromUtf8(f.readAll()));
        if (!parsed)
            return fail(error, QStringLiteral("%1 does not begin with a text ID line").arg(f.fileName()));
        for (const TextExchangeRow& row : *parsed) {
            // Only the comparison uses upper case: "xID1" and "XID1" are the same ID, but the row
            // keeps its spelling.
            const QString id = row.id.toUpper();
            if (seen.contains(id))
                return fail(error, QStringLiteral("%1 repeats the text ID %2").arg(f.fileName(), id));
            seen.insert(id);
            rows.push_back(row);
        }
    }
    return true;
}

}  // namespace

bool loadInterfaceTexts(SettingsFile& file, const QString& folder, int* loaded, QString* error)
{
    return loadInterfaceTexts(file, folder, QString(), loaded, error);
}

bool loadInterfaceTexts(SettingsFile& file, const QString& folder, const QString& overlayFolder, int* loaded,
                        QString* error)
{
    // Cleared first, so a failure or a filled table leaves 0.
    if (loaded)
        *loaded = 0;
    std::vector<TextExchangeRow> rows;
    if (!readTextFolder(folder, rows, error))
        return false;
    // A named overlay folder follows the same rules as the main one: without *.tsv files the whole
    // load fails.
    if (!overlayFolder.isEmpty()) {
        std::vector<TextExchangeRow> overlay;
        if (!readTextFolder(overlayFolder, overlay, error))
            return false;
        for (TextExchangeRow& own : overlay) {
            // A match is replaced as a whole row; its cells are not merged language by language.
            // An ID found only in the overlay is added.
            auto same = std::find_if(rows.begin(), rows.end(),
                                     [&](const TextExchangeRow& r) { return r.id.toUpper() == own.id.toUpper(); });
            if (same != rows.end())
                *same = std::move(own);
            else
                rows.push_back(std::move(own));
        }
    }
    // In ID order, so that the language names (ID0000) come first, as the
    // text editor expects of the table's first row.
    std::stable_sort(rows.begin(), rows.end(), [](const TextExchangeRow& a, const TextExchangeRow& b) {
        // Compared as text, so "ID0009" comes before "ID0010", but "ID10" would come before "ID9".
        return a.id.toUpper() < b.id.toUpper();
    });
    if (!file.ensureTranslateTable())
        return fail(error, QStringLiteral("cannot create the table Translate"));
    QSqlDatabase db = file.database();
    bool wrote = false;
    const bool ok = inTransaction(db, error, [&] {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM Translate")) || !q.next())
            return fail(error, q.lastError().text());
        // Returning true commits a transaction without changes and leaves wrote false.
        if (q.value(0).toInt() > 0)
            return true;
        // Releases the SELECT before the inserts start on the same connection.
        q.finish();
        wrote = true;
        return insertRows(db, rows, error);
    });
    // Both flags count: wrote is set before the inserts, which may fail, and ok is also true when
    // nothing was written.
    if (ok && wrote && loaded)
        *loaded = int(rows.size());
    return ok;
}

}  // namespace vandrel
