/*
 * Turns an import's counts and noted values into two texts, a short summary and longer details.
 * The plain counts go in first; then one pass over the noted contacts per value issue feeds both
 * texts, so their headings keep the same order. Empty files close the summary.
 */
#include "import_report.h"

#include <QMap>

namespace vandrel::desktop::exchange {

namespace {

// Contacts listed under one heading of the details, at the most.
constexpr int kListed = 1000;

// The order here is the order of the value lines in both texts.
const std::pair<ReportLine, ValueIssue> kValueLines[] = {
    {ReportLine::Shortened, ValueIssue::Shortened},
    {ReportLine::Refused, ValueIssue::Refused},
    {ReportLine::NoRoom, ValueIssue::NoRoom},
};

}  // namespace

ImportReport importReport(const ImportSummary& summary, const SourceOutcome& source, const ReportWords& words)
{
    QStringList lines;
    auto heading = [&](ReportLine line) { return words.headings[size_t(line)]; };
    // With always set, a zero is still printed, so an import that stored nothing says so.
    auto count = [&](ReportLine line, int n, bool always = false) {
        if (n > 0 || always)
            lines << heading(line) + QLatin1Char(' ') + QString::number(n);
    };
    count(ReportLine::Added, summary.added, true);
    count(ReportLine::Updated, summary.updated, true);
    count(ReportLine::Nameless, summary.nameless);
    count(ReportLine::Kept, summary.kept);
    count(ReportLine::NotRead, source.notRead);

    QStringList details;
    for (const auto& [line, issue] : kValueLines) {
        QMap<int, int> byField;  // contacts by column, in the columns' order
        QStringList contacts;
        for (const ImportSummary::Noted& n : summary.noted) {
            QStringList fields;
            // A label already listed is skipped, so a contact with two notes on one field counts
            // once there.
            for (const ValueNote& note : n.notes)
                if (note.issue == issue && !fields.contains(words.fields[size_t(note.column)])) {
                    fields << words.fields[size_t(note.column)];
                    ++byField[note.column];
                }
            if (fields.isEmpty())
                continue;
            // The "…" line brings the size to 1001, so neither branch adds more; byField still
            // counts the contacts left out.
            if (contacts.size() < kListed)
                contacts << QStringLiteral("  ") + n.name + QStringLiteral(": ") + fields.join(QStringLiteral(", "));
            else if (contacts.size() == kListed)
                contacts << QStringLiteral("  …");
        }
        if (byField.isEmpty())
            continue;
        QStringList counted;
        for (auto it = byField.cbegin(); it != byField.cend(); ++it)
            counted << QStringLiteral("%1 (%2)").arg(words.fields[size_t(it.key())]).arg(it.value());
        lines << heading(line) + QLatin1Char(' ') + counted.join(QStringLiteral(", "));
        details << heading(line) << contacts;
    }
    if (!source.emptyFiles.isEmpty())
        lines << heading(ReportLine::EmptyFiles) + QLatin1Char(' ') + source.emptyFiles.join(QStringLiteral(", "));
    return {lines.join(QLatin1Char('\n')), details.join(QLatin1Char('\n'))};
}

}  // namespace vandrel::desktop::exchange
