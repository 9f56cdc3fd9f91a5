/*
 * Builds the list of line names a user can pick from, and from such a list the rows that a run of
 * terminals adds, skipping the "No CTI line" entry that the listing itself appends.
 */
#include "line_listing.h"

#include "telephony_control.h"

namespace vandrel::desktop {

QStringList listLineNames(telephony::Control& control)
{
    QStringList names;
    if (!control.initialize())
        return names;
    try {
        const int count = control.lineCount();
        for (int i = 0; i < count; ++i)
            names << control.lineAt(i)->name().trimmed();
        names << kPbxLink << kNoCtiLine;
    } catch (const telephony::TelephonyError&) {
        // The listing ends at the failing line.
    }
    control.closeAll();
    control.uninitialize();
    return names;
}

}  // namespace vandrel::desktop

namespace vandrel::desktop {

QString nextExtension(const QString& ext)
{
    if (ext.isEmpty())
        return ext;
    for (const QChar c : ext) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return ext;
    }
    // Adds one from the right with a carry: in "1299" both nines turn to 0 and the 2 becomes 3,
    // giving "1300". The loop runs out only when every digit was 9.
    QString out = ext;
    for (qsizetype i = out.size() - 1; i >= 0; --i) {
        if (out[i] != QLatin1Char('9')) {
            out[i] = QChar(out[i].unicode() + 1);
            return out;
        }
        out[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + out;
}

std::vector<LineRow> terminalRun(const QStringList& names, int index, const QString& first, int count)
{
    std::vector<LineRow> rows;
    QString extension = first;
    for (int step = 1; step < count; ++step) {
        ++index;
        if (index < 0 || index >= names.size())
            continue;
        // Skipped before nextExtension, so the entry uses up a step but no extension.
        if (names[index] == kNoCtiLine)
            continue;
        extension = nextExtension(extension);
        rows.push_back({names[index], extension});
    }
    return rows;
}

}  // namespace vandrel::desktop
