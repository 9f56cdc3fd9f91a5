#pragma once

// The interface-text editor's work on the table "Translate": export to the
// clipboard format, import (replace every row) and add (append languages to
// existing rows). Import and add each run in one transaction, so a failure
// half-way leaves the table as it was and every lookup working.

#include <QString>
#include <QStringList>

#include <optional>

namespace vandrel {
class SettingsFile;
}

namespace vandrel::desktop {

// The exchange text of every row, in table order.
QString exportTexts(SettingsFile& file);

struct TextExchangeResult {
    bool changed = false;  // the table was written
    // The language names, when the text carried row ID0000 (for an add: every
    // line of that row after the add).
    std::optional<QStringList> languages;
    QString error;  // why a text in the format was not stored
};

// Replaces the table by the ID lines of the text; nothing happens unless the
// first line is an ID line.
TextExchangeResult importTexts(SettingsFile& file, const QString& text);

// Appends each ID line's cells to the row whose ID equals the line's ID as
// written; IDs the table lacks are not created.
TextExchangeResult addTexts(SettingsFile& file, const QString& text);

}  // namespace vandrel::desktop
