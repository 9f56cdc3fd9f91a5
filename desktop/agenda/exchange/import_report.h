#pragma once

// The summary an import ends with, in the program's words: what it stored,
// what it left out and why, and which values it could not take as they came
// (shortened, refused, without a free field), each named by its field.

#include "import_pipeline.h"

#include <QString>
#include <QStringList>

#include <array>

namespace vandrel::desktop::exchange {

enum class ReportLine {
    Added,
    Updated,
    Nameless,
    Kept,
    NotRead,
    Shortened,
    Refused,
    NoRoom,
    EmptyFiles,
    Count
};

struct ReportWords {
    // Each line's heading, in ReportLine's order.
    std::array<QString, size_t(ReportLine::Count)> headings;
    // The fields' labels, C0 to C19.
    std::array<QString, kExchangedColumns> fields;
};

// What a source knows beyond the pipeline: the items a stop left unread,
// the files in which no contact was found.
struct SourceOutcome {
    int notRead = 0;
    QStringList emptyFiles;
};

struct ImportReport {
    // One line each: the contacts added and updated, then only the lines
    // that have something to say; the values' lines count the contacts by
    // field ("Notă (2)").
    QString text;
    // Under each values' heading, one line per contact: its name and fields.
    QString details;
};

ImportReport importReport(const ImportSummary& summary, const SourceOutcome& source, const ReportWords& words);

}  // namespace vandrel::desktop::exchange
