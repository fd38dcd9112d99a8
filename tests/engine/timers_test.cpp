/*
 * Schedules calls by name on a component and checks their order, timing and cancelling, and what
 * becomes of them when their object is destroyed or inactive. The recorder's handlers append their
 * own name to a list, so after some frames the list shows what ran and in which order. With frames
 * of a sixtieth of a second, 30 of them cover the 0.1 and 0.2 s delays.
 */
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "platform/base/log.h"

namespace rf::test {
namespace {

class Recorder : public Component {
public:
    std::vector<std::string> calls;
    Recorder() {
        // The handler keeps only the pointer, which stays valid after the loop because the names
        // are string literals.
        for (const char* name : {"A", "B", "C", "Repeat"}) expose(name, [this, name] { calls.push_back(name); });
    }
};

struct Timers : ::testing::Test, EngineFixture {
    // Can use the engine here because base classes are constructed before members.
    Recorder& rec = engine.create("timer").add<Recorder>();
};

TEST_F(Timers, DelayedCallsRunInDueOrderThenTheOrderTheyWereMade) {
    // Made first but due last, so due time outranks the order of making; A and B tie at 0.1 and
    // fall back on that order.
    rec.invoke("C", 0.2);
    rec.invoke("A", 0.1);
    rec.invoke("B", 0.1);
    frames(30);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(Timers, ADelayedCallWaitsItsDelayOfGameTime) {
    rec.invoke("A", 2);
    frames(119);
    EXPECT_TRUE(rec.calls.empty());
    frames(1);
    EXPECT_EQ(rec.calls.size(), 1u);
}

TEST_F(Timers, RepeatingCallWithNoFirstDelayRunsThisFrameThenEveryPeriod) {
    rec.invoke_repeating("Repeat", 0, 1);
    frames(1);
    EXPECT_EQ(rec.calls.size(), 1u);
    // The first call ran in the frame above; three more seconds add three, which makes 4.
    frames(60 * 3);
    EXPECT_EQ(rec.calls.size(), 4u);
    EXPECT_TRUE(rec.is_invoking("Repeat"));
}

TEST_F(Timers, CancelRemovesEveryPendingCallOfTheComponent) {
    Recorder& other = engine.create("other").add<Recorder>();
    rec.invoke("A", 0.1);
    rec.invoke_repeating("Repeat", 0.1, 0.1);
    other.invoke("B", 0.1);
    rec.cancel_invoke();
    frames(30);
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_FALSE(rec.is_invoking("Repeat"));
    EXPECT_EQ(other.calls, (std::vector<std::string>{"B"}));
}

TEST_F(Timers, CancelByNameLeavesTheOthers) {
    rec.invoke("A", 0.1);
    rec.invoke("B", 0.1);
    rec.cancel_invoke("A");
    frames(30);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"B"}));
}

TEST_F(Timers, CallsDieWithTheirComponent) {
    auto& doomed = engine.create("doomed").add<Recorder>();
    doomed.invoke_repeating("Repeat", 0.1, 0.1);
    engine.destroy(doomed.object());
    frames(30);  // would read freed memory under the sanitizers if the call outlived it
    EXPECT_EQ(engine.find_any("doomed"), nullptr);
}

TEST_F(Timers, ACallWithNoReceiverLogsAnError) {
    // Drops lines logged earlier, so the count below covers this call alone.
    log_take();
    rec.invoke("Missing", 0);
    frames(1);
    auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find("Missing"), std::string::npos);
}

TEST_F(Timers, DelayedCallsRunOnInactiveObjects) {
    rec.invoke("A", 0.1);
    // The call is already pending when the object goes inactive, and it still runs.
    rec.object().set_active(false);
    frames(30);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"A"}));
}

}  // namespace
}  // namespace rf::test
