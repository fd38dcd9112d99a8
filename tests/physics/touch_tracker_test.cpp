// When a touch begins: at distance <= 0 only, once while the pair stays close, again after
// it has been apart for a step.
#include <gtest/gtest.h>

#include "platform/physics/touch_tracker.h"

namespace rf::physics {
namespace {

// Feeds made-up contacts and distances to the tracker, one step at a time, and checks which
// touches it reports as begun. What it remembers from the step before decides the outcome, so the
// order of the steps within a test matters. The normal is fixed at +y, which makes a swap of the
// two bodies visible as a change of sign.
Contact pair(BodyId a, BodyId b, bool trigger = false) {
    return Contact{a, b, trigger, {0, 0, 0}, {0, 1, 0}};
}

class Tracker : public ::testing::Test {
protected:
    TouchTracker tracker;

    // Runs one whole step in the order the tracker needs: begin, reports, finish. The result is a
    // reference, so read it before stepping again.
    const std::vector<Contact>& step(std::initializer_list<std::pair<Contact, float>> touches) {
        tracker.begin_step();
        for (const auto& [c, distance] : touches) tracker.touch(c, distance);
        tracker.finish_step();
        return tracker.began();
    }
};

TEST_F(Tracker, BeginsOnlyWhenTouchingAndStaysWhileClose) {
    EXPECT_TRUE(step({{pair(1, 2), 0.0005f}}).empty());  // close, not touching
    EXPECT_EQ(step({{pair(1, 2), -0.001f}}).size(), 1u);
    EXPECT_TRUE(step({{pair(1, 2), 0.0005f}}).empty());  // lifting off a little: still in touch
    EXPECT_TRUE(step({{pair(1, 2), 0}}).empty());
    EXPECT_TRUE(step({}).empty());                        // apart
    EXPECT_EQ(step({{pair(1, 2), 0}}).size(), 1u);
}

TEST_F(Tracker, OrdersPairsAndTurnsTheNormalWithThem) {
    // Sorted by lower id, then by higher: 2-9, 3-5, 3-7.
    const auto& began = step({{pair(7, 3), 0}, {pair(2, 9), 0}, {pair(3, 5, true), 0}});
    ASSERT_EQ(began.size(), 3u);
    EXPECT_EQ(began[0].a, 2u);
    EXPECT_EQ(began[1].a, 3u);
    EXPECT_EQ(began[1].b, 5u);
    EXPECT_EQ(began[2].a, 3u);
    EXPECT_EQ(began[2].b, 7u);
    EXPECT_EQ(began[2].normal.y, -1);  // reported from 7 towards 3
}

TEST_F(Tracker, DeepestReportDescribesAPair) {
    Contact shallow = pair(1, 2);
    shallow.point = {1, 0, 0};
    // The same pair with its ids the other way round; both reports must merge into one touch.
    Contact deep = pair(2, 1);
    deep.point = {2, 0, 0};
    const auto& began = step({{shallow, -0.001f}, {deep, -0.01f}});
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].point.x, 2);
}

TEST_F(Tracker, ChangingFromTriggerToSolidIsANewTouch) {
    step({{pair(1, 2, true), 0}});
    EXPECT_EQ(step({{pair(1, 2, false), 0}}).size(), 1u);
}

TEST_F(Tracker, ForgottenBodyTouchesAgain) {
    step({{pair(1, 2), 0}, {pair(3, 4), 0}});
    // Only the pair with body 2 is dropped; 3-4 is still in touch and must not begin again.
    tracker.forget(2);
    const auto& began = step({{pair(1, 2), 0}, {pair(3, 4), 0}});
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0].b, 2u);
}

}  // namespace
}  // namespace rf::physics
