#include "line_display.h"

#include "core_lock.h"
#include "tapi_line.h"

namespace vandrel::pages {

namespace {

QString at(const QStringList& list, int row)
{
    return row < list.size() ? list[row] : QString();
}

bool isOneOf(const QString& state, std::initializer_list<const char*> words)
{
    for (const char* w : words) {
        if (state == QLatin1String(w))
            return true;
    }
    return false;
}

}  // namespace

std::optional<LineRow> ReadLineRow(const QString& extension)
{
    core::TTapiLine* t = core::TapiLine;
    if (!t)
        return std::nullopt;
    core::CoreLock::Guard guard;
    const int r = t->IndexOfExtension(extension);
    if (r < 0)
        return std::nullopt;
    return LineRow{at(t->LineStates, r),       at(t->LineCallTypes, r),    at(t->LineCallerIDs, r),
                   at(t->LineCallerNames, r),  at(t->LineCalledIDs, r),    at(t->LineCalledNames, r),
                   at(t->LineConnectedIDs, r), at(t->LineConnectedNames, r)};
}

ActiveLine DescribeActiveLine(const std::optional<LineRow>& row, const QString& userName, const QString& extension,
                              bool hangUpWhileRinging)
{
    ActiveLine a;
    const QString state = row ? row->state : QStringLiteral("IDLE");
    auto peer = [&](const char* word, const QString& number, const QString& name) {
        a.line1 = QLatin1String(word) + number;
        a.hasPeer = true;
        a.peerNumber = number;
        a.peerName = name;
        a.caption = DialCaption::HangUp;
    };
    if (state == QLatin1String("RINGING")) {
        peer("RINGING ", row->callerId, row->callerName);
        if (!hangUpWhileRinging)
            a.caption = DialCaption::Unchanged;
    } else if (state == QLatin1String("RINGBACK")) {
        peer("DIALING ", row->calledId, row->calledName);
    } else if (state == QLatin1String("CONNECTED")) {
        peer("CONNECTED ", row->connectedId, row->connectedName);
    } else if (isOneOf(state, {"HOLD", "BUSY", "TRANSFER"})) {
        a.line1 = state;
        a.line2 = row->callType == QLatin1String("1") ? row->calledId : row->callerId;
        a.caption = DialCaption::HangUp;
    } else if (state == QLatin1String("CONFERENCE")) {
        a.line1 = state;
        a.caption = DialCaption::HangUp;
    } else if (state == QLatin1String("IDLE")) {
        a.line1 = userName;
        a.line2 = extension;
        a.caption = DialCaption::Dial;
    }
    return a;
}

QString OtherPhonePart(const QString& prefix, const std::optional<LineRow>& row)
{
    if (!row)
        return {};
    const QString& s = row->state;
    if (s == QLatin1String("RINGING"))
        return prefix + QStringLiteral("RINGING ") + row->callerId;
    if (s == QLatin1String("RINGBACK"))
        return prefix + QStringLiteral("RINGBACK ") + row->calledId;
    if (s == QLatin1String("CONNECTED"))
        return prefix + QStringLiteral("CONNECTED ") + row->connectedId;
    if (isOneOf(s, {"HOLD", "BUSY", "TRANSFER", "CONFERENCE"}))
        return prefix + s;
    return {};
}

Lamp LampFor(const QString& callType, const QString& calledId, bool simpleMonitoring)
{
    const bool call = isOneOf(callType, {"1", "2", "3"});
    if (!call)
        return Lamp::Green;
    if (simpleMonitoring)
        return Lamp::Red;
    if (callType == QLatin1String("1"))
        return calledId.size() < 6 ? Lamp::Blue : Lamp::Red;
    return callType == QLatin1String("2") ? Lamp::Yellow : Lamp::Blue;
}

webforms::Color LampColour(Lamp lamp)
{
    switch (lamp) {
    case Lamp::Green: return webforms::Color::rgb(0x008000);
    case Lamp::Red: return webforms::Color::rgb(0xFF0000);
    case Lamp::Yellow: return webforms::Color::rgb(0xFFFF00);
    case Lamp::Blue: return webforms::Color::rgb(0x0000FF);
    }
    return {};
}

}  // namespace vandrel::pages
