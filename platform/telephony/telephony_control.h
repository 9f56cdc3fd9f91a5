#pragma once

// The telephony control as the server uses it: lines, the calls on them and
// five call events. It stands where a TAPI control stands on other systems;
// an exchange adapter implements it (the simulated exchange is one).
//
// Failures of the exchange or of a line are reported as TelephonyError; the
// server contains those and treats every other exception as a programming
// error.

#include "tapi_values.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>

namespace vandrel::telephony {

class Line;
class Call;
using LinePtr = std::shared_ptr<Line>;
using CallPtr = std::shared_ptr<Call>;

class TelephonyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The call counts of a line's address, as TAPI's address status gives them.
struct AddressStatus {
    int activeCalls = 0;
    int onHoldCalls = 0;
    int onHoldPendingCalls = 0;
    int total() const { return activeCalls + onHoldCalls + onHoldPendingCalls; }
};

class Call {
public:
    virtual ~Call() = default;

    virtual LinePtr line() const = 0;
    virtual int state() const = 0;   // one CallState bit
    virtual int origin() const = 0;  // one CallOrigin bit
    virtual QString callerNumber() const = 0;
    virtual QString callerName() const = 0;
    virtual QString calledNumber() const = 0;
    virtual QString calledName() const = 0;
    virtual QString connectedNumber() const = 0;
    virtual QString connectedName() const = 0;
    virtual int trunk() const = 0;  // -1 when the call uses none

    virtual void drop() = 0;
    // Sends an offered call to another number.
    virtual void redirect(const QString& destination) = 0;
    // Deallocates an idle call: it leaves its line's call collection.
    virtual void release() = 0;
};

class Line {
public:
    virtual ~Line() = default;

    virtual QString name() const = 0;
    // Also the line's position in the control's lines.
    virtual int deviceNumber() const = 0;
    virtual bool ready() const = 0;
    virtual AddressStatus addressStatus() const = 0;
    // The calls now on the line, in the exchange's order. A call stays in the
    // collection until it is released, so idle calls may be among them.
    virtual QList<CallPtr> calls() const = 0;
    virtual CallPtr makeCall(const QString& number) = 0;
};

// Lives on the main thread and delivers its events there, never from inside
// one of its own operations, so that a handler may take the server's lock.
class Control : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Control() override = default;

    // True when the exchange is ready; the lines exist only while it is.
    virtual bool initialize() = 0;
    virtual void uninitialize() = 0;
    virtual void closeAll() = 0;

    virtual int lineCount() const = 0;
    // Throws TelephonyError for a position outside 0..lineCount()-1.
    virtual LinePtr lineAt(int position) const = 0;

signals:
    void OnCallStateChange(vandrel::telephony::CallPtr call, int newState);
    void OnCallerID(vandrel::telephony::CallPtr call, const QString& callerName, const QString& callerNumber);
    void OnCallInfoChanged(vandrel::telephony::CallPtr call, int callInfoState);
    void OnEndCall(vandrel::telephony::LinePtr line);
    void OnOffering(vandrel::telephony::CallPtr call, int offeringMode);
};

}  // namespace vandrel::telephony
