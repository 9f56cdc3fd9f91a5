#pragma once

#include <QStringList>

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
