// Handles and settings that are out of range: safe answers and an error line, never a crash.
#include "physics_fixture.h"

#include "platform/base/log.h"

namespace rf::physics::test {
namespace {

class Handles : public PhysicsTest {
protected:
    void SetUp() override {
        log_set_echo(false);
        log_take();
    }
    // Takes the lines out of the log as it looks, so a second call in the same test sees only what
    // was logged since.
    static bool logged_error() {
        for (const LogLine& line : log_take()) {
            if (line.error) return true;
        }
        return false;
    }
};

TEST_F(Handles, UnknownAndRemovedIdsReadAsNothingAndAreNotReused) {
    BodyId ball = make_ball({1, 2, 3});
    world.remove(ball);
    // Three kinds of bad id: the null handle, one whose body was removed, and one that `add` did
    // not return here. For `ball` the `remove` below is a second removal.
    for (BodyId id : {no_body, ball, BodyId{99}}) {
        world.set_pose(id, {1, 1, 1}, {});
        world.add_impulse(id, {1, 1, 1});
        world.set_kinematic(id, true);
        world.remove(id);
        EXPECT_EQ(world.position(id), Vec3{});
        EXPECT_EQ(world.pose(id).position, Vec3{});
        EXPECT_EQ(world.velocity(id), Vec3{});
        EXPECT_FALSE(world.is_enabled(id));
        EXPECT_EQ(world.mass(id), 0);
        EXPECT_EQ(world.user(id), 0u);
    }
    // A new body must not take over the old id, or a stale handle would quietly act on it.
    EXPECT_NE(make_ball({0, 0, 0}), ball);
    world.step(step_seconds);
}

TEST_F(Handles, KeepsTheSettingsItWasGiven) {
    BodyDef d;
    d.mass = 2.5f;
    d.trigger = true;
    // Wider than 32 bits, so a user value cut to an int on the way would show.
    d.user = 0x1234'5678'9abcull;
    BodyId id = world.add(d);
    EXPECT_EQ(world.mass(id), 2.5f);
    EXPECT_TRUE(world.is_trigger(id));
    EXPECT_FALSE(world.is_kinematic(id));
    EXPECT_EQ(world.user(id), 0x1234'5678'9abcull);
}

TEST_F(Handles, OutOfRangeSettingsAreCorrectedWithAnErrorLine) {
    BodyDef d;
    d.layer = 40;
    d.mass = -1;
    d.shape.half_extents = {0, 1, 1};
    BodyId id = world.add(d);
    EXPECT_TRUE(logged_error());
    EXPECT_EQ(world.mass(id), 0);
    // The mask 1u has only bit 0 set, so a hit proves that layer 40 became layer 0. The ray runs
    // from y 5 down to y -5.
    auto hit = world.raycast({0, 5, 0}, {0, -1, 0}, 10, 1u);  // on layer 0 now
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, id);
}

TEST_F(Handles, StepWithoutTimeIsSkippedWithAnErrorLine) {
    BodyId ball = make_ball({0, 1, 0});
    world.step(0);
    world.step(-step_seconds);
    EXPECT_TRUE(logged_error());
    // The ball has gravity, so even one tiny step would break this exact match.
    EXPECT_EQ(world.position(ball), (Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace rf::physics::test
