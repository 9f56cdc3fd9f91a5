// The summary an import ends with: counts, the lines that have something to
// say, and each value left out or cut, by field and by contact.

#include "import_report.h"

#include <gtest/gtest.h>

using namespace vandrel::desktop::exchange;

namespace {

ReportWords words()
{
    ReportWords w;
    // The order must match the index order of `ReportWords::headings`, and the list needs an entry
    // for each of its slots, since the loop runs to that array's size.
    const char* headings[] = {"New:", "Updated:", "No name:", "Kept:", "Not read:",
                              "Shortened:", "Refused:", "No room:", "Empty files:"};
    for (size_t k = 0; k < w.headings.size(); ++k)
        w.headings[k] = QLatin1String(headings[k]);
    // F19 stands for column 19, so the expected text shows which column was counted.
    for (int k = 0; k < kExchangedColumns; ++k)
        w.fields[size_t(k)] = QStringLiteral("F%1").arg(k);
    return w;
}

}  // namespace

TEST(ImportReportTest, CountsAlwaysAndTheRestOnlyWhenItHappened)
{
    // With nothing else to tell, the added and updated lines remain, even at zero.
    ImportSummary quiet;
    quiet.added = 3;
    const ImportReport plain = importReport(quiet, {}, words());
    EXPECT_EQ(plain.text.toStdString(), "New: 3\nUpdated: 0");
    EXPECT_TRUE(plain.details.isEmpty());

    ImportSummary s;
    s.added = 2;
    s.updated = 1;
    s.nameless = 4;
    s.kept = 1;
    // Two contacts with a cut C19 give "F19 (2)". The text lists fields by column, F0 before F19,
    // while the details keep each contact's own note order, F19 before F0.
    s.noted = {{"Ana", {{ValueIssue::Shortened, 19}, {ValueIssue::Shortened, 0}, {ValueIssue::Refused, 4}}},
               {"Dan", {{ValueIssue::Shortened, 19}, {ValueIssue::NoRoom, 6}}}};
    const ImportReport r = importReport(s, {7, {"random.vcf", "empty.vcf"}}, words());
    EXPECT_EQ(r.text.toStdString(),
              "New: 2\nUpdated: 1\nNo name: 4\nKept: 1\nNot read: 7\nShortened: F0 (1), F19 (2)\n"
              "Refused: F4 (1)\nNo room: F6 (1)\nEmpty files: random.vcf, empty.vcf");
    EXPECT_EQ(r.details.toStdString(),
              "Shortened:\n  Ana: F19, F0\n  Dan: F19\nRefused:\n  Ana: F4\nNo room:\n  Dan: F6");
}
