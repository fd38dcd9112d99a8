// Raycasts find the nearest collider on the layers their mask names, within their reach.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

// Places a few boxes, spheres and cylinders and checks which body a ray reports, how far away, at
// which point and with which normal. Most scenes are built from walls across the z axis and looked
// at from the origin, so the expected distance is the wall's z less its half depth of 0.1. Queries
// follow moves, switches and removals directly or after a single step, which pins down that rays
// see the world's present state. The last test leaves the shared world aside and gives each shape
// a world of its own.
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

// The near wall's face is at 2 - 0.1 = 1.9 and the far one's at 5 - 0.1 = 4.9. Only a mask without
// the near wall's layer lets the ray reach the far wall.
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
        // The direction has length 3 on purpose: distance and reach are in world units, not in
        // multiples of the direction.
        auto hit = world.raycast({0, 0, 0}, {0, 0, 3}, 10, c.mask);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->body, c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1, 1e-3f);
    }
}

// In order: a reach of 1.5 short of the face at 1.9, a layer with no wall, an empty mask, the
// opposite way, a direction of zero length, and no reach at all. The last two must come back as
// plain misses.
TEST_F(Raycast, MissesWhatIsOutOfReachOrOnOtherLayers) {
    wall(2, 1);
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 1.5f, ~0u));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 10, 1u << 3));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 10, 0));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, -1}, 10, ~0u));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 10, ~0u));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 0, ~0u));
}

// The trigger stands in front of the solid wall, so getting the solid one shows that the trigger
// was skipped, by the mask first and by being disabled later.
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
    // No step comes between the move and the ray. A stale pose would give 1.9 instead of 7 - 0.1 =
    // 6.9.
    auto hit = world.raycast({0, 0, 0}, {0, 0, 1}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 6.9f, 1e-3f);
}

// A surface for rays only: rays meet it wherever it is put, bodies pass through it unseen.
TEST_F(Raycast, RaysOnlySurfaceIsMetByRaysAndNeverTouched) {
    BodyDef d;
    d.shape.half_extents = {1, 0.1f, 1};
    d.position = {0, 0.5f, 0};
    d.trigger = true;
    d.rays_only = true;
    d.layer = 3;
    BodyId surface = world.add(d);
    BodyId ball = make_ball({0, 1, 0});
    BodyId paddle = make_paddle({0, 0.5f, -0.5f}, 0.02f, true);
    // The paddle is moved within the slab, from one side of its centre to the other, so the two
    // overlap throughout the steps below.
    world.set_pose(paddle, {0, 0.5f, 0.5f}, {});

    const auto contacts = step_for(0.5f);
    EXPECT_EQ(count_pair(contacts, ball, surface), 0);
    EXPECT_EQ(count_pair(contacts, paddle, surface), 0);
    // The slab's underside is at 0.4, so a ball of radius 0.045 with its centre below 0.3 is clear
    // of it.
    EXPECT_LT(world.position(ball).y, 0.3f);  // fell straight through

    // The top face is at 0.5 + 0.1 = 0.6, and 5 - 0.6 = 4.4.
    auto hit = world.raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << 3);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, surface);
    EXPECT_NEAR(hit->distance, 4.4f, 1e-4f);

    world.set_pose(surface, {0, 2, 0}, {});
    world.set_enabled(surface, false);
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << 3));
    world.set_enabled(surface, true);
    // Moved after being enabled again, so the ray must find the top at 3.1, a distance of 1.9; the
    // earlier pose at height 2 would give 2.9.
    world.teleport(surface, {0, 3, 0}, {});
    world.step(step_seconds);
    hit = world.raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << 3);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 1.9f, 1e-4f);

    world.remove(surface);
    EXPECT_FALSE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << 3));
}

}  // namespace
}  // namespace rf::physics::test

namespace rf::physics::test {
namespace {

// Each shape, turned, hit from outside at its exact surface; from inside it is not hit.
TEST_F(Raycast, MeetsEachShapeAtItsSurface) {
    struct Case {
        const char* name;
        ShapeDef shape;
        Quat rotation;
        Vec3 origin, direction;
        float distance;  // < 0: no hit
        Vec3 normal;
    };
    ShapeDef box;
    box.half_extents = {0.5f, 0.25f, 1};
    ShapeDef ball;
    ball.kind = ShapeKind::Sphere;
    ball.radius = 0.5f;
    ShapeDef can;
    can.kind = ShapeKind::Cylinder;
    can.radius = 0.5f;
    can.half_height = 1;
    // A quarter turn about y swaps the box's x and z half extents, so its near face is at 0.5
    // instead of 1 and the ray from -5 travels 4.5 instead of 4.
    const Quat turned = Quat::axis_angle({0, 1, 0}, quarter_turn);
    // Off centre by 0.3, the sphere of radius 0.5 is met at depth sqrt(0.25 - 0.09) = 0.4, with
    // normal (0.3, 0, -0.4) / 0.5. An unturned cylinder stands along y; turned about x it lies
    // along z and shows its cap to the ray.
    const Case cases[] = {
        {"box face", box, {}, {0, 0, -5}, {0, 0, 1}, 4, {0, 0, -1}},
        {"turned box", box, turned, {0, 0, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"box top", box, {}, {0.4f, 3, 0.9f}, {0, -1, 0}, 2.75f, {0, 1, 0}},
        {"beside the box", box, {}, {0.6f, 3, 0}, {0, -1, 0}, -1, {}},
        {"inside the box", box, {}, {0, 0, 0}, {0, 0, 1}, -1, {}},
        {"sphere", ball, {}, {0, 0, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        {"sphere off centre", ball, {}, {0.3f, 0, -5}, {0, 0, 1}, 5 - 0.4f, {0.6f, 0, -0.8f}},
        {"inside the sphere", ball, {}, {0, 0.1f, 0}, {0, 1, 0}, -1, {}},
        {"cylinder side", can, {}, {-5, 0.5f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        {"cylinder cap", can, {}, {0.2f, 5, 0}, {0, -1, 0}, 4, {0, 1, 0}},
        {"lying cylinder", can, Quat::axis_angle({1, 0, 0}, quarter_turn), {0, 0, -5}, {0, 0, 1}, 4, {0, 0, -1}},
        {"past the cylinder", can, {}, {-5, 1.2f, 0}, {1, 0, 0}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case, so no shape from an earlier one can be in the ray's way.
        World w;
        BodyDef d;
        d.shape = c.shape;
        d.rotation = c.rotation;
        d.position = {0, 0, 0};
        BodyId id = w.add(d);
        auto hit = w.raycast(c.origin, c.direction, 10, ~0u);
        if (c.distance < 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->body, id);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        Vec3 expected_point = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR(distance(hit->point, expected_point), 0, 1e-4f);
        EXPECT_NEAR(distance(hit->normal, c.normal), 0, 1e-4f);
    }
}

}  // namespace
}  // namespace rf::physics::test
