// The exact ball-against-collider tests behind the world's swept checks.
#include <gtest/gtest.h>

#include "platform/physics/sphere_sweep.h"

namespace rf::physics {
namespace {

// Checks two queries on a ball of this radius and a single collider: the closest point between
// them at rest, and the first touch as the ball moves along a straight path. Positions are given
// relative to the collider, which sits unturned at the origin, so no world or body is needed. The
// sweep reports the touch in the same terms as the closest-point query, plus the fraction of the
// path covered before it.
constexpr float r = 0.05f;

ShapeDef box(Vec3 half) { return ShapeDef{ShapeKind::Box, half, 0, 0}; }
ShapeDef cylinder(float radius, float half_height) {
    return ShapeDef{ShapeKind::Cylinder, {}, radius, half_height};
}
ShapeDef sphere(float radius) { return ShapeDef{ShapeKind::Sphere, {}, radius, 0}; }

// The distance runs from the ball's surface, hence the - r in the cases, and is negative on
// overlap. The point lies on the collider and the normal leads from it to the ball, or out through
// the nearest face when the centre is inside.
struct Near {
    const char* what;
    ShapeDef shape;
    Vec3 centre;
    float distance;
    Vec3 point;
    Vec3 normal;
};

// For the box edge, (1.3, 1.4) lies (0.3, 0.4) from the corner (1, 1): length 0.5, normal (0.6,
// 0.8).
TEST(ClosestToSphere, FacesEdgesInsideAndRound) {
    const Near cases[] = {
        {"box face", box({1, 0.5f, 0.01f}), {0.3f, 0.1f, -0.2f}, 0.19f - r, {0.3f, 0.1f, -0.01f}, {0, 0, -1}},
        {"box edge", box({1, 1, 1}), {1.3f, 1.4f, 0}, 0.5f - r, {1, 1, 0}, {0.6f, 0.8f, 0}},
        {"box inside", box({1, 0.1f, 1}), {0.2f, 0.05f, 0}, -0.05f - r, {0.2f, 0.1f, 0}, {0, 1, 0}},
        {"cylinder side", cylinder(0.1f, 0.01f), {0.3f, 0, 0}, 0.2f - r, {0.1f, 0, 0}, {1, 0, 0}},
        {"cylinder cap", cylinder(0.1f, 0.01f), {0.05f, -0.2f, 0}, 0.19f - r, {0.05f, -0.01f, 0}, {0, -1, 0}},
        {"cylinder rim", cylinder(0.1f, 0.01f), {0, 0.41f, 0.4f}, 0.5f - r, {0, 0.01f, 0.1f}, {0, 0.8f, 0.6f}},
        {"cylinder inside", cylinder(0.1f, 0.01f), {0, 0.005f, 0.02f}, -0.005f - r, {0, 0.01f, 0.02f}, {0, 1, 0}},
        {"sphere", sphere(0.2f), {0, 0, -0.5f}, 0.3f - r, {0, 0, -0.2f}, {0, 0, -1}},
    };
    for (const Near& c : cases) {
        SCOPED_TRACE(c.what);
        Closest got = closest_to_sphere(c.shape, c.centre, r);
        EXPECT_NEAR(got.distance, c.distance, 1e-5f);
        EXPECT_NEAR(distance(got.point, c.point), 0, 1e-5f);
        EXPECT_NEAR(distance(got.normal, c.normal), 0, 1e-5f);
    }
}

TEST(SweepSphere, FirstTouchAlongThePath) {
    ShapeDef paddle = box({0.1f, 0.1f, 0.01f});
    auto hit = sweep_sphere(paddle, {0, 0, -1}, {0, 0, 1}, r);
    ASSERT_TRUE(hit);
    // The ball touches with its centre at z = -0.06, after 0.94 of a path 2 long: fraction 0.47.
    EXPECT_NEAR(hit->fraction, (1 - 0.01f - r) / 2, 1e-4f);
    EXPECT_NEAR(hit->touch.normal.z, -1, 1e-5f);
    EXPECT_NEAR(hit->touch.point.z, -0.01f, 1e-5f);
}

TEST(SweepSphere, CatchesAPathThatStartsAndEndsClearOfAThinCollider) {
    // 12.5 cm of travel past a 1 cm paddle: clear of it at both ends.
    ShapeDef paddle = cylinder(0.1f, 0.005f);
    auto hit = sweep_sphere(paddle, {0.02f, -0.07f, 0}, {0.02f, 0.055f, 0}, r);
    ASSERT_TRUE(hit);
    EXPECT_GT(hit->fraction, 0);
    // The normal points back to the side the ball came from, so the touch is the one on entry, at
    // centre y = -0.055.
    EXPECT_NEAR(hit->touch.normal.y, -1, 1e-5f);
}

TEST(SweepSphere, MissesAndStartingTouches) {
    ShapeDef paddle = box({0.1f, 0.1f, 0.01f});
    EXPECT_FALSE(sweep_sphere(paddle, {0.2f, 0, -1}, {0.2f, 0, 1}, r));           // passes beside
    EXPECT_FALSE(sweep_sphere(paddle, {0, 0, -1}, {0, 0, -0.5f}, r));             // stops short
    EXPECT_FALSE(sweep_sphere(paddle, {0, 0, -0.5f}, {0, 0, -0.5f}, r));          // no move
    EXPECT_FALSE(sweep_sphere(paddle, {0.1f + r + 0.002f, 0, -1}, {0.1f + r + 0.002f, 0, 1}, r));  // grazes by 2 mm

    // The gap is 0.0605 - 0.01 - 0.05 = 0.0005. That counts as touching from the start, even
    // though the path leads away.
    auto touching = sweep_sphere(paddle, {0, 0, -0.0605f}, {0, 0, -1}, r);  // half a mm away
    ASSERT_TRUE(touching);
    EXPECT_EQ(touching->fraction, 0);
    auto sunk = sweep_sphere(paddle, {0, 0, -0.03f}, {0, 0, -1}, r);
    ASSERT_TRUE(sunk);
    EXPECT_EQ(sunk->fraction, 0);
    // The centre is 0.02 from the face, so the ball is 0.03 deep, and the sweep keeps that depth.
    EXPECT_LT(sunk->touch.distance, 0);
}

}  // namespace
}  // namespace rf::physics
