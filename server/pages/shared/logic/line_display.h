#pragma once

// The desktop's telephone display, as every family shows it: the two lines
// of the active phone's line, what the user's other phones are doing, and
// the busy lamps of the DSS keys, all read from the telephone-line module's
// line table. The rules here know nothing of controls or sessions.

#include "webforms/html.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vandrel::pages {

// One row of the line table, as the display reads it.
struct LineRow {
    QString state;
    QString callType;  // "0" none, "1" outgoing, "2" incoming external, "3" internal
    QString callerId, callerName;
    QString calledId, calledName;
    QString connectedId, connectedName;
};

// The row of an extension (the first whose extension equals it in any
// letter case), read under the core lock; nullopt when the line table has
// none or there is no telephone-line module. Call without the lock held.
std::optional<LineRow> ReadLineRow(const QString& extension);

// What the dial image's caption shows while the active line is in a state.
enum class DialCaption { Unchanged, HangUp, Dial };

// The active line by its state. A line with a peer (ringing, ringing back,
// connected) names the peer's number, whose contact name the caller looks
// up; peerName is the line table's own name for it.
struct ActiveLine {
    QString line1;
    QString line2;
    bool hasPeer = false;
    QString peerNumber;
    QString peerName;
    DialCaption caption = DialCaption::Unchanged;
};
// row: the active extension's row (none counts as idle); userName and
// extension fill the idle display. hangUpWhileRinging: whether a ringing
// line turns the dial caption into the hang-up text (families differ).
ActiveLine DescribeActiveLine(const std::optional<LineRow>& row, const QString& userName, const QString& extension,
                              bool hangUpWhileRinging);

// What one of the user's other phones adds to the phone label ("CTI: ",
// "SIP: ", "GSM: " + its state); empty when it is idle or has no row.
QString OtherPhonePart(const QString& prefix, const std::optional<LineRow>& row);

enum class Lamp { Green, Red, Yellow, Blue };
// The lamp of a key whose extension's row has this call type: with simple
// monitoring every call is red; otherwise an outgoing call is blue to a
// number shorter than 6 characters and red to a longer one, an incoming
// external call yellow, an internal call blue.
Lamp LampFor(const QString& callType, const QString& calledId, bool simpleMonitoring);
webforms::Color LampColour(Lamp lamp);

}  // namespace vandrel::pages
