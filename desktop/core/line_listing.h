#pragma once

#include <QStringList>

#include <vector>

namespace vandrel::telephony {
class Control;
}

namespace vandrel::desktop {

inline const QString kPbxLink = QStringLiteral("PBX link");
inline const QString kNoCtiLine = QStringLiteral("No CTI line");

// The names the line dialog offers: every line of the exchange (trimmed, in
// the control's order), then "PBX link" and "No CTI line". Empty when the
// exchange cannot be initialised; a failure while listing keeps the names
// listed so far without the two fixed entries. The exchange is closed and
// uninitialised afterwards.
QStringList listLineNames(telephony::Control& control);

}  // namespace vandrel::desktop

namespace vandrel::desktop {

// The extension after ext: one more, as decimal text of at least the same
// width ("0201" gives "0202", "99" gives "100"), whatever its length. Any
// other text is returned unchanged.
QString nextExtension(const QString& ext);

// A line and its extension, as a run of terminals adds them.
struct LineRow {
    QString name;
    QString extension;
    bool operator==(const LineRow&) const = default;
};

// The rows a run of count terminals adds after the first (line names[index],
// extension first): each step takes the next line of the list and, for a
// row it adds, the next extension; past the list's end and on a "No CTI
// line" entry a step adds nothing.
std::vector<LineRow> terminalRun(const QStringList& names, int index, const QString& first, int count);

}  // namespace vandrel::desktop
