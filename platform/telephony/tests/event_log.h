#pragma once

#include "telephony_control.h"

#include <QCoreApplication>
#include <QStringList>

namespace vandrel::telephony::test {

// Records a control's events as short texts ("state 5 OFFERING",
// "end line 0") in the order they arrive.
class EventLog {
public:
    explicit EventLog(Control& control)
    {
        QObject::connect(&control, &Control::OnCallStateChange, [this](CallPtr, int s) {
            events << QStringLiteral("state ") + callStateName(s);
        });
        QObject::connect(&control, &Control::OnCallerID, [this](CallPtr, const QString& name, const QString& number) {
            events << QStringLiteral("callerid %1 %2").arg(number, name).trimmed();
        });
        QObject::connect(&control, &Control::OnCallInfoChanged,
                         [this](CallPtr, int bits) { events << QStringLiteral("info %1").arg(bits); });
        QObject::connect(&control, &Control::OnEndCall,
                         [this](LinePtr line) { events << QStringLiteral("end line %1").arg(line->deviceNumber()); });
        QObject::connect(&control, &Control::OnOffering,
                         [this](CallPtr, int mode) { events << QStringLiteral("offering %1").arg(mode); });
    }

    // Delivers what the exchange has queued and returns it, emptying the log.
    QStringList take()
    {
        QCoreApplication::sendPostedEvents();
        QStringList out = events;
        events.clear();
        return out;
    }

    QStringList events;
};

}  // namespace vandrel::telephony::test
