#pragma once

// A telephone exchange in memory behind the telephony control: lines with
// names and extensions, and calls that move through TAPI's states with the
// events a real exchange sends. Tests drive it directly; people drive it
// through its control channel and the simexchange tool.
//
// Every call leg (one call as one line sees it) has an explicit state, and
// every change of state goes through one transition function. A call between
// two of the exchange's lines is two legs that know each other.
//
// All methods may be called from any thread; the exchange object itself
// lives on the main thread, where its events are delivered (queued, so a
// handler never runs inside an operation).

#include "telephony_control.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vandrel::telephony {

class SimulatedExchange : public Control {
    Q_OBJECT
public:
    struct LineConfig {
        QString name;
        QString extension;
        bool ready = true;
    };

    struct LineSnapshot {
        int device = 0;
        QString name;
        QString extension;
        bool ready = true;
        int calls = 0;
    };

    struct CallSnapshot {
        int id = 0;
        int device = 0;
        QString extension;
        int state = CallState::Idle;
        int origin = CallOrigin::Unknown;
        int trunk = -1;
        QString callerNumber, callerName;
        QString calledNumber, calledName;
        QString connectedNumber, connectedName;
    };

    struct Redirect {
        int callId = 0;
        int device = 0;
        QString destination;
    };

    explicit SimulatedExchange(QList<LineConfig> lines, QObject* parent = nullptr);
    ~SimulatedExchange() override;

    // The control.
    bool initialize() override;
    void uninitialize() override;
    void closeAll() override;
    int lineCount() const override;
    LinePtr lineAt(int position) const override;

    // Driving the exchange, as the telephones and the outside world would.
    // Calls are named by the id these return; a wrong id, a call in the wrong
    // state or an unknown extension throws TelephonyError.

    // Someone calls the extension: an offered call rings on its line.
    // External calls take a trunk; internal ones none.
    int placeIncomingCall(const QString& extension, const QString& callerNumber, const QString& callerName = {},
                          int origin = CallOrigin::External);
    // The extension's telephone dials a number (another line's extension
    // makes an internal call).
    int dial(const QString& extension, const QString& number);
    // An offered call is picked up; for a call ringing back, the far end
    // picks up.
    void answer(int callId);
    // The leg's own telephone hangs up.
    void hangUp(int callId);
    // The far end hangs up.
    void disconnect(int callId);
    void hold(int callId);
    void retrieve(int callId);
    void setLineReady(int device, bool ready);

    // Exchange behaviour and faults.
    void setAvailable(bool available);  // initialize() fails while false
    void setLineFailing(int device, bool failing);  // the line and its calls throw
    void setReportsConnectedId(bool reports);       // answered calls send no connected identification
    // A provider that leaks: idle calls that stay in a line's collection.
    void leaveStaleCalls(int device, int count);

    // Identification changes; with notify, the call-information event of
    // exactly that change follows (and OnCallerID for the caller).
    void setCallerId(int callId, const QString& number, const QString& name, bool notify = true);
    void setCalledId(int callId, const QString& number, const QString& name, bool notify = true);
    void setConnectedId(int callId, const QString& number, const QString& name, bool notify = true);
    void raiseCallInfoChanged(int callId, int callInfoState);

    // What the exchange holds now.
    QList<LineSnapshot> lines() const;
    QList<CallSnapshot> calls() const;
    std::optional<CallSnapshot> call(int callId) const;
    QList<Redirect> redirects() const;
    int releaseCount() const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace vandrel::telephony
