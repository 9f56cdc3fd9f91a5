#pragma once

#include <QString>

// The TAPI values that cross the telephony layer: call states, call origins,
// call-information change bits and offering modes, with the numbers that TAPI
// gives them. The server's texts for them belong to the server; the names
// here are for people reading the simulated exchange's listings.
namespace vandrel::telephony {

// One LINECALLSTATE bit.
namespace CallState {
inline constexpr int Idle = 0x1;
inline constexpr int Offering = 0x2;
inline constexpr int Accepted = 0x4;
inline constexpr int Dialtone = 0x8;
inline constexpr int Dialing = 0x10;
inline constexpr int Ringback = 0x20;
inline constexpr int Busy = 0x40;
inline constexpr int SpecialInfo = 0x80;
inline constexpr int Connected = 0x100;
inline constexpr int Proceeding = 0x200;
inline constexpr int OnHold = 0x400;
inline constexpr int Conferenced = 0x800;
inline constexpr int OnHoldPendingConference = 0x1000;
inline constexpr int OnHoldPendingTransfer = 0x2000;
inline constexpr int Disconnected = 0x4000;
inline constexpr int Unknown = 0x8000;
}  // namespace CallState

// One LINECALLORIGIN bit.
namespace CallOrigin {
inline constexpr int Outbound = 0x1;
inline constexpr int Internal = 0x2;
inline constexpr int External = 0x4;
inline constexpr int Unknown = 0x10;
inline constexpr int Unavailable = 0x20;
inline constexpr int Conference = 0x40;
inline constexpr int Inbound = 0x80;
}  // namespace CallOrigin

// LINECALLINFOSTATE bits of the identification changes.
namespace CallInfo {
inline constexpr int CallerId = 0x8000;
inline constexpr int CalledId = 0x10000;
inline constexpr int ConnectedId = 0x20000;
}  // namespace CallInfo

// LINEOFFERINGMODE values.
namespace OfferingMode {
inline constexpr int Active = 0x1;
inline constexpr int Inactive = 0x2;
}  // namespace OfferingMode

// TAPI's own names ("OFFERING", "ONHOLD", "EXTERNAL"); "UNKNOWN" for a value
// that is not one bit of the set.
QString callStateName(int state);
QString callOriginName(int origin);

}  // namespace vandrel::telephony
