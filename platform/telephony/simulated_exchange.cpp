/*
 * Simulates a telephone exchange in memory, with one mutex-guarded Core that holds the lines, the
 * live call legs and the counters. Line and call handles reach it through weak pointers and the
 * driving methods of SimulatedExchange reach it directly; both take the lock first and then use
 * the same Core operations. Those operations funnel each later change of a leg's state through
 * transition(), which also queues the matching events to the exchange's thread. Handles work only
 * between a successful initialize() and uninitialize(), while the driving methods work at any time
 * but send no events unless the control is open.
 */
#include "simulated_exchange.h"

#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

namespace vandrel::telephony {

namespace {

// A leg before its first state: not yet on its line.
constexpr int kNew = 0;

TelephonyError error(const QString& text) { return TelephonyError(text.toStdString()); }

// The states a leg may go to from each state; everything else is refused,
// as an exchange refuses a request that does not fit the call's state.
bool allowed(int from, int to)
{
    using namespace CallState;
    // A leg cannot go from kNew straight to Idle, nor leave Idle again, so a leg that has ended
    // stays ended. For example, Offering to OnHold is refused, because a call must be Connected
    // before it can be held.
    switch (from) {
    case kNew: return to == Offering || to == Dialing;
    case Offering: return to == Accepted || to == Connected || to == Disconnected || to == Idle;
    case Accepted: return to == Connected || to == Disconnected || to == Idle;
    case Dialing: return to == Ringback || to == Busy || to == Disconnected || to == Idle;
    case Ringback: return to == Connected || to == Disconnected || to == Idle;
    case Busy: return to == Disconnected || to == Idle;
    case Connected: return to == OnHold || to == Disconnected || to == Idle;
    case OnHold: return to == Connected || to == Disconnected || to == Idle;
    case Disconnected: return to == Idle;
    default: return false;
    }
}

class SimLine;
class SimCall;

}  // namespace

// The state shared by the exchange and its handles. It is a separate object so that an operation
// already running through a handle can finish on it while the exchange is being destroyed.
struct SimulatedExchange::Core {
    struct LineData {
        QString name;
        QString extension;
        bool ready = true;
        bool failing = false;
        // The line owns its handle and the handle points back only weakly; a strong pointer there
        // would form a cycle that keeps the Core alive for good.
        std::shared_ptr<SimLine> handle;
        QList<std::shared_ptr<SimCall>> calls;
    };

    mutable std::mutex mutex;
    // Passed to each new leg, so it must be set before the first newLeg(). It is weak so that the
    // Core does not own itself.
    std::weak_ptr<Core> self;
    SimulatedExchange* owner = nullptr;
    bool available = true;
    // Decides whether handles answer at all, whereas open decides only whether events are sent.
    // After closeAll() the first is still true and the second false.
    bool initialized = false;
    bool open = false;
    bool reportsConnectedId = true;
    std::vector<LineData> lines;
    std::map<int, std::shared_ptr<SimCall>> live;  // legs that have not ended
    int nextCallId = 1;
    int nextTrunk = 1;
    QList<Redirect> redirectLog;
    int releases = 0;

    // All below run with the mutex held.
    void post(std::function<void(SimulatedExchange&)> event);
    void checkLine(int device) const;
    LineData& lineData(int device);
    int lineOfExtension(const QString& extension) const;
    SimCall& liveCall(int id);
    std::shared_ptr<SimCall> newLeg(int device, int origin, int initialState = kNew);
    void transition(SimCall& leg, int to);
    void offer(SimCall& leg);
    void connect(SimCall& leg, const QString& number, const QString& name);
    void hangUp(SimCall& leg);
    void farEndHangsUp(SimCall& leg);
    void answer(SimCall& leg);
    void redirect(SimCall& leg, const QString& destination);
    SimCall& makeCall(int device, const QString& number);
    CallSnapshot snapshot(const SimCall& leg) const;
};

namespace {

using Core = SimulatedExchange::Core;

// A handle of the exchange's that the control hands out; every access goes
// through the exchange's lock and fails once the line is failing.
class SimLine final : public Line {
public:
    // The device number is the line's index in Core::lines, fixed at construction.
    SimLine(std::weak_ptr<Core> core, int device) : core_(std::move(core)), device_(device) {}

    // Runs f with the lock held and returns its result. The mutex is not recursive, so f may use
    // Core's functions and plain fields but must not call another locking method of a line, a call
    // or the exchange, which would deadlock. The strong pointer is declared before the lock, so
    // the mutex is released before the Core can be destroyed.
    template <class F>
    auto with(F&& f) const
    {
        const auto core = core_.lock();
        if (!core)
            throw error(QStringLiteral("the exchange is gone"));
        std::lock_guard lock(core->mutex);
        if (!core->initialized)
            throw error(QStringLiteral("the control is not initialised"));
        core->checkLine(device_);
        return f(*core, core->lineData(device_));
    }

    QString name() const override
    {
        return with([](Core&, Core::LineData& l) { return l.name; });
    }
    int deviceNumber() const override
    {
        return with([this](Core&, Core::LineData&) { return device_; });
    }
    bool ready() const override
    {
        return with([](Core&, Core::LineData& l) { return l.ready; });
    }
    AddressStatus addressStatus() const override;
    QList<CallPtr> calls() const override;
    CallPtr makeCall(const QString& number) override;

private:
    std::weak_ptr<Core> core_;
    int device_;
};

// One leg as its line sees it. Operations pass legs by reference and recover an owning pointer
// with shared_from_this(), so legs must be created by make_shared. A handle kept after the end of
// the call still reads its last values and the state Idle, but drop() and redirect() then throw
// because the leg is no longer live.
class SimCall final : public Call, public std::enable_shared_from_this<SimCall> {
public:
    SimCall(std::weak_ptr<Core> core, int id, int device) : id(id), device(device), core_(std::move(core)) {}

    // Guarded by the exchange's lock.
    const int id;
    const int device;
    int callState = kNew;
    int callOrigin = CallOrigin::Unknown;
    int trunkNumber = -1;
    // Holds the other leg's id rather than a pointer, with 0 for none; ids start at 1. For a call
    // between two lines, both legs are set to name each other.
    int peer = 0;  // the other leg of a call between two lines
    QString callerNumber_, callerName_, calledNumber_, calledName_, connectedNumber_, connectedName_;

    template <class F>
    auto with(F&& f) const
    {
        const auto core = core_.lock();
        if (!core)
            throw error(QStringLiteral("the exchange is gone"));
        std::lock_guard lock(core->mutex);
        if (!core->initialized)
            throw error(QStringLiteral("the control is not initialised"));
        core->checkLine(device);
        return f(*core);
    }

    LinePtr line() const override
    {
        return with([this](Core& c) -> LinePtr { return c.lineData(device).handle; });
    }
    int state() const override
    {
        // kNew is internal to this code, so it is reported as Unknown.
        return with([this](Core&) { return callState == kNew ? CallState::Unknown : callState; });
    }
    int origin() const override
    {
        return with([this](Core&) { return callOrigin; });
    }
    QString callerNumber() const override { return read(&SimCall::callerNumber_); }
    QString callerName() const override { return read(&SimCall::callerName_); }
    QString calledNumber() const override { return read(&SimCall::calledNumber_); }
    QString calledName() const override { return read(&SimCall::calledName_); }
    QString connectedNumber() const override { return read(&SimCall::connectedNumber_); }
    QString connectedName() const override { return read(&SimCall::connectedName_); }
    int trunk() const override
    {
        return with([this](Core&) { return trunkNumber; });
    }

    void drop() override
    {
        with([this](Core& c) {
            c.hangUp(c.liveCall(id));
            return 0;
        });
    }
    void redirect(const QString& destination) override
    {
        with([&](Core& c) {
            c.redirect(c.liveCall(id), destination);
            return 0;
        });
    }
    // Removes an idle call from its line's collection. Legs that end through transition() are
    // taken off there already, so this succeeds for the calls added by leaveStaleCalls() and
    // throws for a normally ended one.
    void release() override
    {
        with([this](Core& c) {
            auto& calls = c.lineData(device).calls;
            const auto it = std::find_if(calls.begin(), calls.end(), [this](const auto& p) { return p->id == id; });
            if (it == calls.end())
                throw error(QStringLiteral("call %1 is not on its line").arg(id));
            if ((*it)->callState != CallState::Idle)
                throw error(QStringLiteral("call %1 is not idle").arg(id));
            calls.erase(it);
            ++c.releases;
            return 0;
        });
    }

private:
    // Copies the field while the lock is held, so the caller gets a string that later
    // identification changes cannot alter.
    QString read(QString SimCall::*field) const
    {
        return with([&](Core&) { return this->*field; });
    }

    std::weak_ptr<Core> core_;
};

AddressStatus SimLine::addressStatus() const
{
    return with([](Core&, Core::LineData& l) {
        AddressStatus s;
        for (const auto& c : l.calls) {
            // Idle calls count nowhere, and whatever is neither idle nor held counts as active,
            // ringing included. A line with one connected call, one on hold and two stale ones
            // gives 1 active, 1 on hold and 0 pending.
            switch (c->callState) {
            case CallState::Idle: break;
            case CallState::OnHold: ++s.onHoldCalls; break;
            case CallState::OnHoldPendingConference:
            case CallState::OnHoldPendingTransfer: ++s.onHoldPendingCalls; break;
            default: ++s.activeCalls; break;
            }
        }
        return s;
    });
}

QList<CallPtr> SimLine::calls() const
{
    return with([](Core&, Core::LineData& l) {
        QList<CallPtr> out;
        for (const auto& c : l.calls)
            out.append(c);
        return out;
    });
}

CallPtr SimLine::makeCall(const QString& number)
{
    return with([&](Core& c, Core::LineData&) -> CallPtr { return c.makeCall(device_, number).shared_from_this(); });
}

}  // namespace

// ---- the exchange's inner workings (mutex held) ----

void Core::post(std::function<void(SimulatedExchange&)> event)
{
    // Events raised while the control is closed are dropped, not stored, so a later initialize()
    // does not replay them.
    if (!initialized || !open || !owner)
        return;
    // The raw pointer is usable in the lambda because the exchange is also the context object: Qt
    // discards queued calls whose context has been destroyed. Queuing also means that handlers run
    // without the lock and may call back into lines and calls.
    SimulatedExchange* exchange = owner;
    QMetaObject::invokeMethod(
        exchange, [exchange, event = std::move(event)] { event(*exchange); }, Qt::QueuedConnection);
}

// Used by the handles only. The driving methods go through lineData(), which ignores the failing
// flag, so a failing line can still be driven and set back to working.
void Core::checkLine(int device) const
{
    if (device < 0 || device >= int(lines.size()))
        throw error(QStringLiteral("no line %1").arg(device));
    if (lines[device].failing)
        throw error(QStringLiteral("line %1 does not answer").arg(device));
}

Core::LineData& Core::lineData(int device)
{
    if (device < 0 || device >= int(lines.size()))
        throw error(QStringLiteral("no line %1").arg(device));
    return lines[device];
}

int Core::lineOfExtension(const QString& extension) const
{
    // Blanks around the extension and letter case do not matter, and the first matching line wins.
    // An empty text matches nothing, so a line without an extension cannot be reached this way.
    const QString e = extension.trimmed();
    if (e.isEmpty())
        return -1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].extension.trimmed().compare(e, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

SimCall& Core::liveCall(int id)
{
    const auto it = live.find(id);
    if (it == live.end())
        throw error(QStringLiteral("no call %1").arg(id));
    return *it->second;
}

std::shared_ptr<SimCall> Core::newLeg(int device, int origin, int initialState)
{
    auto leg = std::make_shared<SimCall>(self, nextCallId++, device);
    leg->callOrigin = origin;
    leg->callState = initialState;
    // Only legs that still have a life ahead become live. A leg created as Idle gets an id but
    // cannot be found by liveCall(), so it cannot be answered or hung up.
    if (initialState == kNew)
        live.emplace(leg->id, leg);
    return leg;
}

// The one place where a leg changes state: it checks the change, joins the
// leg to its line when it first appears, sends the state event, and takes an
// ended leg off its line with the end-of-call event.
void Core::transition(SimCall& leg, int to)
{
    // The check comes before any change, so a refused transition leaves the leg, its line and the
    // event queue as they were.
    if (!allowed(leg.callState, to))
        throw error(QStringLiteral("call %1 cannot go from %2 to %3")
                        .arg(leg.id)
                        .arg(leg.callState == kNew ? QStringLiteral("NEW") : callStateName(leg.callState), callStateName(to)));
    // Keeps the leg alive to the end of this function although both collections let go of it on
    // Idle. After a transition to Idle the caller must not touch its reference unless something
    // else owns the leg.
    const auto ptr = leg.shared_from_this();
    LineData& line = lineData(leg.device);
    if (leg.callState == kNew)
        line.calls.append(ptr);
    leg.callState = to;
    // The event carries the state of this step, while the leg itself may have moved on before
    // delivery. After dialling outside, the handler for Dialing already finds state() at Ringback.
    post([ptr, to](SimulatedExchange& ex) { emit ex.OnCallStateChange(ptr, to); });
    if (to == CallState::Idle) {
        line.calls.removeIf([&](const std::shared_ptr<SimCall>& p) { return p == ptr; });
        live.erase(leg.id);
        const LinePtr handle = line.handle;
        post([handle](SimulatedExchange& ex) { emit ex.OnEndCall(handle); });
    }
}

// Queues the state event first, then the caller's identification, and OnOffering last, so handlers
// of OnOffering run after the number has been announced. A call without a caller number skips both
// identification events.
void Core::offer(SimCall& leg)
{
    transition(leg, CallState::Offering);
    const auto ptr = leg.shared_from_this();
    if (!leg.callerNumber_.isEmpty()) {
        const QString number = leg.callerNumber_, name = leg.callerName_;
        post([ptr](SimulatedExchange& ex) { emit ex.OnCallInfoChanged(ptr, CallInfo::CallerId); });
        post([ptr, name, number](SimulatedExchange& ex) { emit ex.OnCallerID(ptr, name, number); });
    }
    post([ptr](SimulatedExchange& ex) { emit ex.OnOffering(ptr, OfferingMode::Active); });
}

void Core::connect(SimCall& leg, const QString& number, const QString& name)
{
    // The identification is stored and announced before the state changes, so it precedes the
    // Connected event. With reporting switched off or an empty number, the connected fields keep
    // their former values.
    if (reportsConnectedId && !number.isEmpty()) {
        leg.connectedNumber_ = number;
        leg.connectedName_ = name;
        const auto ptr = leg.shared_from_this();
        post([ptr](SimulatedExchange& ex) { emit ex.OnCallInfoChanged(ptr, CallInfo::ConnectedId); });
    }
    transition(leg, CallState::Connected);
}

void Core::hangUp(SimCall& leg)
{
    SimCall* other = nullptr;
    if (leg.peer) {
        // The other leg may have ended already, when a redirect took it out of the exchange. A
        // missing id therefore means that there is nobody left to tell, not an error.
        const auto it = live.find(leg.peer);
        if (it != live.end())
            other = it->second.get();
        leg.peer = 0;
    }
    transition(leg, CallState::Idle);
    // Both links are cleared before the other leg is ended; otherwise farEndHangsUp() would try to
    // hang up this leg, which is no longer live.
    if (other) {
        other->peer = 0;
        farEndHangsUp(*other);
    }
}

// Ends a leg by way of Disconnected, unlike hangUp(), which goes straight to Idle. With connected
// legs 1 and 2, disconnecting 1 hangs up 2 first; that clears the links and comes back here for 1,
// which then goes to Disconnected and Idle.
void Core::farEndHangsUp(SimCall& leg)
{
    if (leg.peer) {
        hangUp(liveCall(leg.peer));
        return;
    }
    if (leg.callState != CallState::Disconnected)
        transition(leg, CallState::Disconnected);
    transition(leg, CallState::Idle);
}

void Core::answer(SimCall& leg)
{
    switch (leg.callState) {
    case CallState::Offering:
    case CallState::Accepted: {
        // Each side is shown the other. When 201 has called 202 and 202 answers, the leg at 202
        // gets 201 as its connected number and the leg at 201 gets 202.
        connect(leg, leg.callerNumber_, leg.callerName_);
        if (leg.peer) {
            SimCall& other = liveCall(leg.peer);
            const LineData& mine = lines[leg.device];
            connect(other, mine.extension, mine.name);
        }
        return;
    }
    case CallState::Ringback:
        // An internal call is answered at its ringing leg, which connects both. An outside call
        // has no second leg, so the dialled number serves as the connected one.
        if (leg.peer)
            answer(liveCall(leg.peer));
        else
            connect(leg, leg.calledNumber_, leg.calledName_);
        return;
    default:
        throw error(QStringLiteral("call %1 is not ringing").arg(leg.id));
    }
}

void Core::redirect(SimCall& leg, const QString& destination)
{
    if (leg.callState != CallState::Offering && leg.callState != CallState::Accepted)
        throw error(QStringLiteral("call %1 is not offered").arg(leg.id));
    const QString to = destination.trimmed();
    if (to.isEmpty())
        throw error(QStringLiteral("no destination"));
    // Logged once the state and destination have passed their checks, whether the target turns out
    // to be one of the lines or outside.
    redirectLog.append({leg.id, leg.device, to});

    const int peer = leg.peer;
    leg.peer = 0;
    const int target = lineOfExtension(to);
    std::shared_ptr<SimCall> moved;
    // A target line that is not ready is treated like an outside number. Otherwise a new leg with
    // a new id takes over the caller, origin, trunk and peer, and the caller's leg is pointed at
    // it.
    if (target >= 0 && lines[target].ready) {
        moved = newLeg(target, leg.callOrigin);
        moved->callerNumber_ = leg.callerNumber_;
        moved->callerName_ = leg.callerName_;
        moved->calledNumber_ = to;
        moved->calledName_ = lines[target].name;
        moved->trunkNumber = leg.trunkNumber;
        moved->peer = peer;
        if (peer)
            liveCall(peer).peer = moved->id;
    }
    // A call sent outside leaves the exchange; its caller, if one of ours,
    // keeps ringing back until someone hangs up.
    transition(leg, CallState::Idle);
    // Offered only after the old leg has gone Idle, so the end of the old call is reported before
    // the new one rings, even when the target is the same line.
    if (moved)
        offer(*moved);
}

SimCall& Core::makeCall(int device, const QString& number)
{
    LineData& line = lineData(device);
    if (!line.ready)
        throw error(QStringLiteral("line %1 is not ready").arg(device));
    const QString dialled = number.trimmed();
    if (dialled.isEmpty())
        throw error(QStringLiteral("nothing to dial"));

    // Created after the checks, so a refused dial uses up no id and leaves no leg behind.
    auto leg = newLeg(device, CallOrigin::Outbound);
    leg->calledNumber_ = dialled;
    const int target = lineOfExtension(dialled);
    if (target < 0) {
        // Trunk numbers count up from 1 and are not reused when a call ends; incoming calls draw
        // on the same counter.
        leg->trunkNumber = nextTrunk++;
        transition(*leg, CallState::Dialing);
        transition(*leg, CallState::Ringback);
        return *leg;
    }
    LineData& callee = lines[target];
    leg->calledName_ = callee.name;
    transition(*leg, CallState::Dialing);
    // Dialling one's own extension or a line that is not ready gives Busy, without a second leg.
    // The busy leg stays live until it is hung up.
    if (target == device || !callee.ready) {
        transition(*leg, CallState::Busy);
        return *leg;
    }
    transition(*leg, CallState::Ringback);
    auto other = newLeg(target, CallOrigin::Internal);
    other->callerNumber_ = line.extension;
    other->callerName_ = line.name;
    other->calledNumber_ = dialled;
    other->calledName_ = callee.name;
    other->peer = leg->id;
    // Both links must be in place before the call is offered and the lock released, since
    // answering or hanging up either leg relies on them.
    leg->peer = other->id;
    offer(*other);
    return *leg;
}

SimulatedExchange::CallSnapshot Core::snapshot(const SimCall& leg) const
{
    CallSnapshot s;
    s.id = leg.id;
    s.device = leg.device;
    s.extension = lines[leg.device].extension;
    s.state = leg.callState;
    s.origin = leg.callOrigin;
    s.trunk = leg.trunkNumber;
    s.callerNumber = leg.callerNumber_;
    s.callerName = leg.callerName_;
    s.calledNumber = leg.calledNumber_;
    s.calledName = leg.calledName_;
    s.connectedNumber = leg.connectedNumber_;
    s.connectedName = leg.connectedName_;
    return s;
}

// ---- the exchange ----

SimulatedExchange::SimulatedExchange(QList<LineConfig> lines, QObject* parent)
    : Control(parent), core_(std::make_shared<Core>())
{
    core_->self = core_;
    core_->owner = this;
    for (int i = 0; i < lines.size(); ++i) {
        Core::LineData d;
        d.name = lines[i].name;
        d.extension = lines[i].extension;
        d.ready = lines[i].ready;
        d.handle = std::make_shared<SimLine>(core_, i);
        core_->lines.push_back(std::move(d));
    }
}

SimulatedExchange::~SimulatedExchange()
{
    std::lock_guard lock(core_->mutex);
    // Handles on other threads may still hold the Core for a moment; without an owner, post()
    // queues nothing more for the dying exchange.
    core_->owner = nullptr;
}

bool SimulatedExchange::initialize()
{
    std::lock_guard lock(core_->mutex);
    // When the exchange is unavailable this also shuts a control that was initialised before.
    // setAvailable() by itself does not disturb a running control.
    core_->initialized = core_->available;
    core_->open = core_->available;
    return core_->initialized;
}

void SimulatedExchange::uninitialize()
{
    std::lock_guard lock(core_->mutex);
    core_->initialized = false;
    core_->open = false;
}

void SimulatedExchange::closeAll()
{
    std::lock_guard lock(core_->mutex);
    core_->open = false;
}

int SimulatedExchange::lineCount() const
{
    std::lock_guard lock(core_->mutex);
    return core_->initialized ? int(core_->lines.size()) : 0;
}

LinePtr SimulatedExchange::lineAt(int position) const
{
    std::lock_guard lock(core_->mutex);
    // Does not look at the failing flag, so the handle of a failing line is still given out and
    // throws when it is used.
    if (!core_->initialized || position < 0 || position >= int(core_->lines.size()))
        throw error(QStringLiteral("no line at position %1").arg(position));
    return core_->lines[position].handle;
}

int SimulatedExchange::placeIncomingCall(const QString& extension, const QString& callerNumber,
                                         const QString& callerName, int origin)
{
    std::lock_guard lock(core_->mutex);
    const int device = core_->lineOfExtension(extension);
    if (device < 0)
        throw error(QStringLiteral("no line has the extension %1").arg(extension));
    Core::LineData& line = core_->lines[device];
    if (!line.ready)
        throw error(QStringLiteral("line %1 is not ready").arg(device));
    auto leg = core_->newLeg(device, origin);
    leg->callerNumber_ = callerNumber;
    leg->callerName_ = callerName;
    leg->calledNumber_ = line.extension;
    leg->calledName_ = line.name;
    leg->trunkNumber = origin == CallOrigin::Internal ? -1 : core_->nextTrunk++;
    core_->offer(*leg);
    return leg->id;
}

int SimulatedExchange::dial(const QString& extension, const QString& number)
{
    std::lock_guard lock(core_->mutex);
    const int device = core_->lineOfExtension(extension);
    if (device < 0)
        throw error(QStringLiteral("no line has the extension %1").arg(extension));
    return core_->makeCall(device, number).id;
}

void SimulatedExchange::answer(int callId)
{
    std::lock_guard lock(core_->mutex);
    core_->answer(core_->liveCall(callId));
}

void SimulatedExchange::hangUp(int callId)
{
    std::lock_guard lock(core_->mutex);
    core_->hangUp(core_->liveCall(callId));
}

void SimulatedExchange::disconnect(int callId)
{
    std::lock_guard lock(core_->mutex);
    core_->farEndHangsUp(core_->liveCall(callId));
}

void SimulatedExchange::hold(int callId)
{
    std::lock_guard lock(core_->mutex);
    SimCall& leg = core_->liveCall(callId);
    // The transition table would refuse other states too; this check only gives the plainer
    // message.
    if (leg.callState != CallState::Connected)
        throw error(QStringLiteral("call %1 is not connected").arg(callId));
    core_->transition(leg, CallState::OnHold);
}

void SimulatedExchange::retrieve(int callId)
{
    std::lock_guard lock(core_->mutex);
    SimCall& leg = core_->liveCall(callId);
    // Needed besides the transition table, which also lets Offering, Accepted and Ringback go to
    // Connected; without it, retrieving a ringing call would pick it up.
    if (leg.callState != CallState::OnHold)
        throw error(QStringLiteral("call %1 is not on hold").arg(callId));
    core_->transition(leg, CallState::Connected);
}

void SimulatedExchange::setLineReady(int device, bool ready)
{
    std::lock_guard lock(core_->mutex);
    // Affects only calls placed, dialled or redirected from now on; calls already on the line go
    // on.
    core_->lineData(device).ready = ready;
}

void SimulatedExchange::setAvailable(bool available)
{
    std::lock_guard lock(core_->mutex);
    core_->available = available;
}

void SimulatedExchange::setLineFailing(int device, bool failing)
{
    std::lock_guard lock(core_->mutex);
    core_->lineData(device).failing = failing;
}

void SimulatedExchange::setReportsConnectedId(bool reports)
{
    std::lock_guard lock(core_->mutex);
    core_->reportsConnectedId = reports;
}

void SimulatedExchange::leaveStaleCalls(int device, int count)
{
    std::lock_guard lock(core_->mutex);
    Core::LineData& line = core_->lineData(device);
    // These go onto the line without a transition, so no events are sent, and they stay until
    // release() is called on each. A count of zero or less adds nothing.
    for (int i = 0; i < count; ++i)
        line.calls.append(core_->newLeg(device, CallOrigin::Unknown, CallState::Idle));
}

void SimulatedExchange::setCallerId(int callId, const QString& number, const QString& name, bool notify)
{
    std::lock_guard lock(core_->mutex);
    SimCall& leg = core_->liveCall(callId);
    leg.callerNumber_ = number;
    leg.callerName_ = name;
    if (!notify)
        return;
    const auto ptr = leg.shared_from_this();
    core_->post([ptr](SimulatedExchange& ex) { emit ex.OnCallInfoChanged(ptr, CallInfo::CallerId); });
    // The name and number are copied into the event, so it reports this change even if another one
    // follows before delivery.
    core_->post([ptr, name, number](SimulatedExchange& ex) { emit ex.OnCallerID(ptr, name, number); });
}

void SimulatedExchange::setCalledId(int callId, const QString& number, const QString& name, bool notify)
{
    std::lock_guard lock(core_->mutex);
    SimCall& leg = core_->liveCall(callId);
    leg.calledNumber_ = number;
    leg.calledName_ = name;
    if (notify) {
        const auto ptr = leg.shared_from_this();
        core_->post([ptr](SimulatedExchange& ex) { emit ex.OnCallInfoChanged(ptr, CallInfo::CalledId); });
    }
}

void SimulatedExchange::setConnectedId(int callId, const QString& number, const QString& name, bool notify)
{
    std::lock_guard lock(core_->mutex);
    SimCall& leg = core_->liveCall(callId);
    leg.connectedNumber_ = number;
    leg.connectedName_ = name;
    if (notify) {
        const auto ptr = leg.shared_from_this();
        core_->post([ptr](SimulatedExchange& ex) { emit ex.OnCallInfoChanged(ptr, CallInfo::ConnectedId); });
    }
}

void SimulatedExchange::raiseCallInfoChanged(int callId, int callInfoState)
{
    std::lock_guard lock(core_->mutex);
    const auto ptr = core_->liveCall(callId).shared_from_this();
    // Sends the given value as it is and changes no field of the call.
    core_->post([ptr, callInfoState](SimulatedExchange& ex) { emit ex.OnCallInfoChanged(ptr, callInfoState); });
}

QList<SimulatedExchange::LineSnapshot> SimulatedExchange::lines() const
{
    std::lock_guard lock(core_->mutex);
    QList<LineSnapshot> out;
    for (size_t i = 0; i < core_->lines.size(); ++i) {
        const auto& l = core_->lines[i];
        out.append({int(i), l.name, l.extension, l.ready, int(l.calls.size())});
    }
    return out;
}

QList<SimulatedExchange::CallSnapshot> SimulatedExchange::calls() const
{
    std::lock_guard lock(core_->mutex);
    QList<CallSnapshot> out;
    // Walks the lines' collections and so includes stale idle calls, whereas call() searches the
    // live legs and returns nullopt for the id of a stale one.
    for (const auto& l : core_->lines)
        for (const auto& c : l.calls)
            out.append(core_->snapshot(*c));
    return out;
}

std::optional<SimulatedExchange::CallSnapshot> SimulatedExchange::call(int callId) const
{
    std::lock_guard lock(core_->mutex);
    const auto it = core_->live.find(callId);
    if (it == core_->live.end())
        return std::nullopt;
    return core_->snapshot(*it->second);
}

QList<SimulatedExchange::Redirect> SimulatedExchange::redirects() const
{
    std::lock_guard lock(core_->mutex);
    return core_->redirectLog;
}

int SimulatedExchange::releaseCount() const
{
    std::lock_guard lock(core_->mutex);
    return core_->releases;
}

}  // namespace vandrel::telephony
