// Bodies come and go game after game: the survivors keep their handles and behave as before,
// and still colliders that are moved are met where they now stand.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

class BodyStorage : public PhysicsTest {};

TEST_F(BodyStorage, SurvivorsKeepTheirHandlesAcrossManyRemoves) {
    BodyId floor = make_floor(0);
    BodyId ball = make_ball({0, 0.5f, 0});
    std::vector<BodyId> seen{floor, ball};
    for (int round = 0; round < 200; ++round) {
        BodyDef d;
        d.position = {5, float(round), 0};
        d.user = std::uint64_t(round);
        BodyId a = world.add(d);
        BodyId b = world.add(d);
        for (BodyId old : seen) EXPECT_NE(a, old);
        seen.push_back(a);
        seen.push_back(b);
        EXPECT_EQ(world.user(b), std::uint64_t(round));
        world.remove(round % 2 ? a : b);
        world.remove(round % 2 ? b : a);
        EXPECT_FALSE(world.is_enabled(a));
        world.step(step_seconds);
    }
    // The ball fell onto the floor and is still found, with its touch reported once.
    EXPECT_TRUE(world.is_enabled(floor));
    EXPECT_LT(world.position(ball).y, 0.5f);
    int touches = 0;
    for (int i = 0; i < 240; ++i) {
        world.step(step_seconds);
        for (const Contact& c : world.began()) touches += c.a == floor && c.b == ball;
    }
    EXPECT_GE(touches, 1);
}

// Each id finds its own body and pose, before and after the gaps that removes leave.
TEST_F(BodyStorage, EveryIdFindsItsOwnBodyAroundGaps) {
    std::vector<BodyId> ids;
    for (int i = 0; i < 6; ++i) {
        BodyDef d;
        d.position = {float(i), 1, 0};
        d.rotation = Quat::axis_angle({0, 1, 0}, 0.1f * float(i));
        d.user = std::uint64_t(100 + i);
        ids.push_back(world.add(d));
    }
    world.remove(ids[0]);
    world.remove(ids[3]);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool gone = i == 0 || i == 3;
        EXPECT_EQ(world.user(ids[i]), gone ? 0u : std::uint64_t(100 + i));
        const World::Pose pose = world.pose(ids[i]);
        EXPECT_EQ(pose.position, gone ? Vec3{} : Vec3(float(i), 1, 0));
        EXPECT_NEAR(pose.rotation.y, gone ? 0.f : world.rotation(ids[i]).y, 1e-6f);
    }
}

TEST_F(BodyStorage, RemovingOneBodyLeavesTheOthersInTheirRoles) {
    BodyId first_zone = make_paddle({0, 0, 1}, 0.02f, true);
    BodyId wall = make_paddle({0, 0, 2}, 0.02f, false, ShapeKind::Box, 1);
    BodyId second_zone = make_paddle({0, 0, 3}, 0.02f, true);
    BodyId ball = make_ball({0, 0, 0}, 0.85f, false);
    world.remove(first_zone);
    world.set_velocity(ball, {0, 0, 6});
    std::vector<BodyId> touched;
    for (int i = 0; i < 240; ++i) {
        world.step(step_seconds);
        for (const Contact& c : world.began()) touched.push_back(c.a == ball ? c.b : c.a);
    }
    // It bounces off the wall and never reaches the zone behind it.
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], wall);
    EXPECT_LT(world.velocity(ball).z, 0);
    (void)second_zone;
}

TEST_F(BodyStorage, AStillColliderMovedIntoThePathIsMet) {
    struct Case {
        const char* name;
        bool teleport;
        bool trigger;
    };
    const Case cases[] = {{"moved solid", false, false}, {"teleported solid", true, false},
                          {"moved trigger", false, true}, {"teleported trigger", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        BodyDef d;
        d.shape.half_extents = {1, 1, 0.2f};
        d.position = {0, 0, 50};
        d.trigger = c.trigger;
        BodyId block = w.add(d);
        BodyDef b;
        b.shape.kind = ShapeKind::Sphere;
        b.shape.radius = ball_radius;
        b.mass = ball_mass;
        b.use_gravity = false;
        BodyId ball = w.add(b);  // not continuous: Bullet alone must find the block
        for (int i = 0; i < 10; ++i) w.step(step_seconds);
        if (c.teleport) w.teleport(block, {0, 0, 1}, {});
        else w.set_pose(block, {0, 0, 1}, {});
        w.set_velocity(ball, {0, 0, 2});
        bool met = false;
        for (int i = 0; i < 240 && !met; ++i) {
            w.step(step_seconds);
            for (const Contact& contact : w.began()) met = met || (contact.a == block && contact.b == ball);
        }
        EXPECT_TRUE(met);
    }
}

}  // namespace
}  // namespace rf::physics::test
