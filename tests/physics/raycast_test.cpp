// Raycasts find the nearest collider on the layers their mask names, within their reach.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

class Raycast : public PhysicsTest {
protected:
    BodyId wall(float z, int layer, bool trigger = false) {
        BodyDef d;
        d.shape.half_extents = {1, 1, 0.1f};
        d.position = {0, 0, z};
        d.layer = layer;
        d.trigger = trigger;
        return world.add(d);
    }
};

TEST_F(Raycast, NearestHitOnTheMaskedLayers) {
    BodyId near_wall = wall(2, 1);
    BodyId far_wall = wall(5, 2);
    struct Case {
        std::uint32_t mask;
        BodyId expected;
        float distance;
    };
    const Case cases[] = {
        {1u << 2, far_wall, 4.9f},
        {(1u << 1) | (1u << 2), near_wall, 1.9f},
        {~0u, near_wall, 1.9f},
        {1u << 1, near_wall, 1.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        auto hit = world.raycast({0, 0, 0}, {0, 0, 3}, 10, c.mask);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
}

TEST_F(Raycast, MissesWhatIsOutOfReachOrOnOtherLayers) {
    wall(2, 1);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 1.5f, ~0u));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 10, 1u << 3));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 10, 0));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 10, ~0u));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 10, ~0u));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 0, ~0u));
}

TEST_F(Raycast, HitsTriggersOnItsLayersButNotDisabledBodies) {
    BodyId zone = wall(2, 4, true);
    BodyId solid = wall(5, 1);
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, zone);
    hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10, ~(1u << 4));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, solid);

    world.set_enabled(zone, false);
    hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, solid);
}

TEST_F(Raycast, FindsABodyWhereItWasMoved) {
    BodyId moved = wall(2, 0);
    world.set_pose(moved, {0, 0, 7}, {});
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.9f, 1e-3f);
}

}  // namespace
}  // namespace rf::physics::test
