/*
 * Turns the numeric call states and call origins into fixed upper-case names, for instance for the
 * exchange's message about a refused change of state. Both functions are plain lookups without
 * shared state, so they can be called from any thread.
 */
#include "tapi_values.h"

namespace vandrel::telephony {

// Matches the whole value, so a number that combines several states gives UNKNOWN, as does one not
// listed. The exchange's internal state for a new leg has no name here, which is why its
// transition code supplies NEW itself.
QString callStateName(int state)
{
    switch (state) {
    case CallState::Idle: return QStringLiteral("IDLE");
    case CallState::Offering: return QStringLiteral("OFFERING");
    case CallState::Accepted: return QStringLiteral("ACCEPTED");
    case CallState::Dialtone: return QStringLiteral("DIALTONE");
    case CallState::Dialing: return QStringLiteral("DIALING");
    case CallState::Ringback: return QStringLiteral("RINGBACK");
    case CallState::Busy: return QStringLiteral("BUSY");
    case CallState::SpecialInfo: return QStringLiteral("SPECIALINFO");
    case CallState::Connected: return QStringLiteral("CONNECTED");
    case CallState::Proceeding: return QStringLiteral("PROCEEDING");
    case CallState::OnHold: return QStringLiteral("ONHOLD");
    case CallState::Conferenced: return QStringLiteral("CONFERENCED");
    case CallState::OnHoldPendingConference: return QStringLiteral("ONHOLDPENDCONF");
    case CallState::OnHoldPendingTransfer: return QStringLiteral("ONHOLDPENDTRANSFER");
    case CallState::Disconnected: return QStringLiteral("DISCONNECTED");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString callOriginName(int origin)
{
    switch (origin) {
    case CallOrigin::Outbound: return QStringLiteral("OUTBOUND");
    case CallOrigin::Internal: return QStringLiteral("INTERNAL");
    case CallOrigin::External: return QStringLiteral("EXTERNAL");
    case CallOrigin::Conference: return QStringLiteral("CONFERENCE");
    case CallOrigin::Inbound: return QStringLiteral("INBOUND");
    case CallOrigin::Unavailable: return QStringLiteral("UNAVAIL");
    // Covers CallOrigin::Unknown as well as unlisted values, so the name alone does not tell the
    // two apart.
    default: return QStringLiteral("UNKNOWN");
    }
}

}  // namespace vandrel::telephony
