/*
 * Plays calls through the simulated exchange and checks them from two sides: the exchange's own
 * operations, which act for the telephones and name a call by its id, and the Line and Call
 * objects that a user of the control holds. Events are queued while an operation runs, and the
 * log's take delivers them and empties the log, so each comparison covers what happened since the
 * take before it. The expected lists are exact, in content and in order. Operations that do not
 * fit a call's or line's state are expected to throw TelephonyError.
 */
#include "event_log.h"
#include "simulated_exchange.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace vandrel::telephony {
namespace {

using test::EventLog;

// Gives the expected events the type that take returns, so that EXPECT_EQ compares them whole.
QStringList list(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* i : items)
        out << QString::fromUtf8(i);
    return out;
}

class SimulatedExchangeTest : public ::testing::Test {
protected:
    SimulatedExchangeTest()
    {
        vandrel::test::ensureApp();
        EXPECT_TRUE(exchange.initialize());
        // Discards whatever initialize queued, so a test's first take starts with its own events.
        log.take();
    }

    // Positions 0, 1 and 2 have the extensions 201, 202 and 203; operations take one or the other.
    // The blanks in the last name show that names are not trimmed.
    SimulatedExchange exchange{{{QStringLiteral("Line A"), QStringLiteral("201")},
                                {QStringLiteral("Line B"), QStringLiteral("202")},
                                {QStringLiteral("  Line C "), QStringLiteral("203")}}};
    // Connects to the exchange when built, so it must be declared after it. It already listens
    // when the constructor body calls initialize.
    EventLog log{exchange};
};

TEST_F(SimulatedExchangeTest, LinesAreTheirPositionsWithTheirNames)
{
    ASSERT_EQ(exchange.lineCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(exchange.lineAt(i)->deviceNumber(), i);
    EXPECT_EQ(exchange.lineAt(2)->name(), QStringLiteral("  Line C "));
    EXPECT_THROW(exchange.lineAt(3), TelephonyError);
    EXPECT_THROW(exchange.lineAt(-1), TelephonyError);
}

TEST_F(SimulatedExchangeTest, IncomingCallIsOfferedAnsweredAndEnded)
{
    const int id = exchange.placeIncomingCall(QStringLiteral("202"), QStringLiteral("0721000"), QStringLiteral("Ana"));
    // Nothing is delivered from inside the operation itself.
    EXPECT_TRUE(log.events.isEmpty());
    // 32768 is 0x8000, CallInfo::CallerId, and offering 1 is OfferingMode::Active. The state comes
    // first, so a handler of OFFERING runs before the caller's number is announced.
    EXPECT_EQ(log.take(), list({"state OFFERING", "info 32768", "callerid 0721000 Ana", "offering 1"}));

    const LinePtr line = exchange.lineAt(1);
    ASSERT_EQ(line->calls().size(), 1);
    const CallPtr call = line->calls().first();
    EXPECT_EQ(call->line()->deviceNumber(), 1);
    EXPECT_EQ(call->state(), CallState::Offering);
    EXPECT_EQ(call->origin(), CallOrigin::External);
    EXPECT_EQ(call->callerNumber(), QStringLiteral("0721000"));
    EXPECT_EQ(call->calledNumber(), QStringLiteral("202"));
    EXPECT_GE(call->trunk(), 0);
    EXPECT_EQ(line->addressStatus().activeCalls, 1);

    exchange.answer(id);
    // 131072 is 0x20000, CallInfo::ConnectedId: the connected number is announced before the state
    // changes.
    EXPECT_EQ(log.take(), list({"info 131072", "state CONNECTED"}));
    EXPECT_EQ(call->connectedNumber(), QStringLiteral("0721000"));

    exchange.disconnect(id);
    // When the far end leaves, the line passes through DISCONNECTED before IDLE. A call ended from
    // its own side goes straight to IDLE, as the drop in the next test shows.
    EXPECT_EQ(log.take(), list({"state DISCONNECTED", "state IDLE", "end line 1"}));
    EXPECT_TRUE(line->calls().isEmpty());
    EXPECT_EQ(line->addressStatus().total(), 0);
}

TEST_F(SimulatedExchangeTest, OutgoingCallDialsRingsBackAndConnects)
{
    const CallPtr call = exchange.lineAt(0)->makeCall(QStringLiteral("021234"));
    EXPECT_EQ(log.take(), list({"state DIALING", "state RINGBACK"}));
    EXPECT_EQ(call->origin(), CallOrigin::Outbound);
    EXPECT_EQ(call->calledNumber(), QStringLiteral("021234"));
    EXPECT_GE(call->trunk(), 0);

    ASSERT_EQ(exchange.calls().size(), 1);
    // A Call does not give the exchange's id, so it is read from the exchange's own list.
    const int id = exchange.calls().first().id;
    exchange.answer(id);  // the far end picks up
    EXPECT_EQ(log.take(), list({"info 131072", "state CONNECTED"}));
    EXPECT_EQ(call->connectedNumber(), QStringLiteral("021234"));

    call->drop();
    EXPECT_EQ(log.take(), list({"state IDLE", "end line 0"}));
    // An ended call's id leads nowhere, and using it throws.
    EXPECT_THROW(exchange.answer(id), TelephonyError);
}

TEST_F(SimulatedExchangeTest, InternalCallJoinsTwoLinesAndEitherSideEndsIt)
{
    // Returns the id of the caller's side; the called side is the second entry of calls.
    const int caller = exchange.dial(QStringLiteral("201"), QStringLiteral("203"));
    const auto calls = exchange.calls();
    ASSERT_EQ(calls.size(), 2);
    // A copy from the time of the offer. The checks after the answer ask the exchange again by id.
    const auto callee = calls[1];
    EXPECT_EQ(callee.device, 2);
    EXPECT_EQ(callee.state, CallState::Offering);
    EXPECT_EQ(callee.origin, CallOrigin::Internal);
    EXPECT_EQ(callee.callerNumber, QStringLiteral("201"));
    EXPECT_EQ(callee.trunk, -1);
    // All of the caller's events come before the called line's. The caller's name is that of its
    // line.
    EXPECT_EQ(log.take(),
              list({"state DIALING", "state RINGBACK", "state OFFERING", "info 32768", "callerid 201 Line A",
                    "offering 1"}));

    // Answering the called side connects both, and the caller's side then shows 203 as its
    // connected number.
    exchange.answer(callee.id);
    EXPECT_EQ(exchange.call(caller)->state, CallState::Connected);
    EXPECT_EQ(exchange.call(caller)->connectedNumber, QStringLiteral("203"));
    EXPECT_EQ(exchange.call(callee.id)->state, CallState::Connected);
    log.take();

    exchange.hangUp(callee.id);
    EXPECT_EQ(log.take(), list({"state IDLE", "end line 2", "state DISCONNECTED", "state IDLE", "end line 0"}));
    EXPECT_TRUE(exchange.calls().isEmpty());
}

TEST_F(SimulatedExchangeTest, CallToAnUnreadyOrOwnExtensionIsBusy)
{
    exchange.setLineReady(2, false);
    exchange.dial(QStringLiteral("201"), QStringLiteral("203"));
    // A line that dials itself gets busy too. Each dial leaves just the caller's call, hence two
    // in total and none offered at the called line.
    exchange.dial(QStringLiteral("202"), QStringLiteral("202"));
    for (const auto& c : exchange.calls())
        EXPECT_EQ(c.state, CallState::Busy) << c.id;
    EXPECT_EQ(exchange.calls().size(), 2);
}

TEST_F(SimulatedExchangeTest, RedirectMovesAnOfferedCallOnly)
{
    const int id = exchange.placeIncomingCall(QStringLiteral("201"), QStringLiteral("0744"), {});
    log.take();
    const CallPtr call = exchange.lineAt(0)->calls().first();

    call->redirect(QStringLiteral("202"));
    const auto calls = exchange.calls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].device, 1);
    EXPECT_EQ(calls[0].state, CallState::Offering);
    EXPECT_EQ(calls[0].origin, CallOrigin::External);
    EXPECT_EQ(calls[0].callerNumber, QStringLiteral("0744"));
    // The old line sees its call end before the new one is offered it, still with the outside
    // caller's number. The caller has no name, and the log trims the blank that would follow the
    // number.
    EXPECT_EQ(log.take(), list({"state IDLE", "end line 0", "state OFFERING", "info 32768", "callerid 0744",
                                "offering 1"}));

    // Outside numbers take the call off the exchange.
    exchange.lineAt(1)->calls().first()->redirect(QStringLiteral("0721999"));
    EXPECT_TRUE(exchange.calls().isEmpty());
    // Both redirects are recorded in order, the one inside the exchange as well as the one that
    // left it.
    ASSERT_EQ(exchange.redirects().size(), 2);
    EXPECT_EQ(exchange.redirects()[0].callId, id);
    EXPECT_EQ(exchange.redirects()[1].destination, QStringLiteral("0721999"));

    // A connected call cannot be redirected.
    const int other = exchange.placeIncomingCall(QStringLiteral("201"), QStringLiteral("0744"), {});
    exchange.answer(other);
    EXPECT_THROW(exchange.lineAt(0)->calls().first()->redirect(QStringLiteral("202")), TelephonyError);
}

TEST_F(SimulatedExchangeTest, HoldCountsInTheAddressStatus)
{
    const int first = exchange.placeIncomingCall(QStringLiteral("201"), QStringLiteral("1"), {});
    exchange.answer(first);
    exchange.hold(first);
    exchange.placeIncomingCall(QStringLiteral("201"), QStringLiteral("2"), {});
    const AddressStatus s = exchange.lineAt(0)->addressStatus();
    // The second call is merely offered, yet it counts as active: one active and one on hold make
    // 2.
    EXPECT_EQ(s.activeCalls, 1);
    EXPECT_EQ(s.onHoldCalls, 1);
    EXPECT_EQ(s.total(), 2);
    // Holding takes a connected call, so a second hold is refused until retrieve.
    EXPECT_THROW(exchange.hold(first), TelephonyError);
    exchange.retrieve(first);
    EXPECT_EQ(exchange.call(first)->state, CallState::Connected);
}

TEST_F(SimulatedExchangeTest, StaleCallsStayUntilReleased)
{
    exchange.leaveStaleCalls(0, 3);
    const LinePtr line = exchange.lineAt(0);
    // Stale calls are idle: they are in the line's collection but in none of the address counts,
    // so 3 calls go with a total of 0.
    EXPECT_EQ(line->calls().size(), 3);
    EXPECT_EQ(line->addressStatus().total(), 0);
    line->calls().first()->release();
    EXPECT_EQ(line->calls().size(), 2);
    EXPECT_EQ(exchange.releaseCount(), 1);

    exchange.placeIncomingCall(QStringLiteral("201"), QStringLiteral("5"), {});
    // The new call comes last in the collection, after the two stale ones. It is still being
    // offered, and release takes idle calls only.
    EXPECT_THROW(line->calls().last()->release(), TelephonyError);  // not idle
}

TEST_F(SimulatedExchangeTest, UnreadyUninitialisedAndFailingLines)
{
    exchange.setLineReady(1, false);
    EXPECT_FALSE(exchange.lineAt(1)->ready());
    // An unready line refuses calls in both directions.
    EXPECT_THROW(exchange.lineAt(1)->makeCall(QStringLiteral("5")), TelephonyError);
    EXPECT_THROW(exchange.placeIncomingCall(QStringLiteral("202"), QStringLiteral("5")), TelephonyError);

    exchange.setLineFailing(0, true);
    // Fetching a failing line works; the errors come from what is asked of it.
    const LinePtr failing = exchange.lineAt(0);
    EXPECT_THROW(failing->name(), TelephonyError);
    EXPECT_THROW(failing->calls(), TelephonyError);
    exchange.setLineFailing(0, false);

    // Kept across uninitialize to show that an old line pointer stays valid to call, but answers
    // with TelephonyError.
    const LinePtr held = exchange.lineAt(0);
    exchange.closeAll();
    exchange.uninitialize();
    EXPECT_EQ(exchange.lineCount(), 0);
    EXPECT_THROW(held->name(), TelephonyError);
    // The exchange goes on; the control just hears nothing of it.
    exchange.placeIncomingCall(QStringLiteral("201"), QStringLiteral("5"), {});
    EXPECT_TRUE(log.take().isEmpty());

    exchange.setAvailable(false);
    // An unavailable exchange is reported by the return value, not by an exception.
    EXPECT_FALSE(exchange.initialize());
    exchange.setAvailable(true);
    EXPECT_TRUE(exchange.initialize());
    // The call placed while the control was down is found on the line once it is initialized
    // again.
    EXPECT_EQ(exchange.lineAt(0)->calls().size(), 1);
}

TEST_F(SimulatedExchangeTest, ExchangeWithoutConnectedIdentification)
{
    exchange.setReportsConnectedId(false);
    const int id = exchange.placeIncomingCall(QStringLiteral("201"), QStringLiteral("0721"), {});
    log.take();
    exchange.answer(id);
    // With the setting off, the 131072 change is missing and the connected number stays empty,
    // though the call connects as usual.
    EXPECT_EQ(log.take(), list({"state CONNECTED"}));
    EXPECT_TRUE(exchange.call(id)->connectedNumber.isEmpty());
}

TEST_F(SimulatedExchangeTest, NoEventOutlivesTheExchange)
{
    // Made on the heap so that the test can delete it while its events are still queued.
    auto* other = new SimulatedExchange({{QStringLiteral("X"), QStringLiteral("1")}});
    other->initialize();
    int delivered = 0;
    QObject::connect(other, &Control::OnCallStateChange, [&](CallPtr, int) { ++delivered; });
    other->placeIncomingCall(QStringLiteral("1"), QStringLiteral("2"));
    // Held past the exchange's end: the call must then throw instead of reaching into the deleted
    // object.
    const CallPtr call = other->lineAt(0)->calls().first();
    delete other;
    // Would deliver the queued state change if it had outlived the exchange.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(delivered, 0);
    EXPECT_THROW(call->state(), TelephonyError);
}

}  // namespace
}  // namespace vandrel::telephony
