#pragma once

// The interface texts' exchange format: tab-separated text that travels
// through the clipboard to a spreadsheet and back, and in which an
// installation's texts are shipped (config/texts/*.tsv). One line per text
// ID: the ID, then for each language a tab and the text of that language
// (line 0 Romanian, line 1 English, ...).

#include "settings_file.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vandrel {

struct TextExchangeRow {
    QString id;         // as written on the line
    QStringList cells;  // one text per language
};

// An ID line: the part before the first tab counts as an ID only when it
// holds "ID" (upper case) somewhere; the rest is cut at each tab, and what
// follows the last tab is a cell only when it is not empty. Nothing for a
// line without a tab or without "ID" before it.
std::optional<TextExchangeRow> parseTextExchangeLine(const QString& line);

// Every ID line of a text, in order, skipping the others; nothing when the
// first line is not an ID line (the text is not in the format at all).
std::optional<std::vector<TextExchangeRow>> parseTextExchange(const QString& text);

// The exchange text of stored rows (ID, stored texts): each row's ID and its
// lines; an empty table gives one empty line.
QString formatTextExchange(const std::vector<std::pair<QString, QString>>& rows);

// How the table "Translate" stores a row's cells: each followed by CR LF.
QString storedTexts(const QStringList& cells);

// The longest text ID the table's C0 holds.
inline constexpr int kTextIdLength = 10;

// Replaces every row of "Translate" by `rows` (IDs upper-cased) in one
// transaction: on any failure the table keeps its old rows.
bool replaceInterfaceTexts(SettingsFile& file, const std::vector<TextExchangeRow>& rows, QString* error = nullptr);

// Loads every *.tsv file of `folder` (by name order) into an empty
// "Translate" in one transaction; a table that holds rows is left alone
// (never over an edited one). `loaded` receives the number of rows written.
bool loadInterfaceTexts(SettingsFile& file, const QString& folder, int* loaded = nullptr, QString* error = nullptr);

// The same, with the rows of overlayFolder's *.tsv files taking the place of
// the rows of the same ID: a program whose own windows word some IDs apart.
bool loadInterfaceTexts(SettingsFile& file, const QString& folder, const QString& overlayFolder, int* loaded,
                        QString* error);

}  // namespace vandrel
