// The ball's shadow falls straight down onto the highest surface below it, and grows larger
// and fainter as the ball rises, so its height reads at a glance.
#include <gtest/gtest.h>

#include "platform/render/blob_shadow.h"

namespace rf {
namespace {

// A table half over a floor at y = 0: top at 1.1, from z = -2.4 to 0.
const std::vector<ShadowReceiver> kTable{{{0, 1.05f, -1.2f}, Quat::identity(), {1.5f, 0.05f, 1.2f}}};

TEST(BlobShadow, FallsOnTheTableWhenTheBallIsOverIt) {
    const auto s = blob_shadow({0.5f, 1.6f, -1}, 0.045f, kTable, 0);
    ASSERT_TRUE(s);
    EXPECT_NEAR(s->point.y, 1.1f, 1e-5f);
    EXPECT_NEAR(s->point.x, 0.5f, 1e-5f);
    EXPECT_NEAR(s->point.z, -1, 1e-5f);
    EXPECT_NEAR(s->normal.y, 1, 1e-5f);
}

TEST(BlobShadow, FallsOnTheFloorBesideOrUnderTheTable) {
    for (Vec3 ball : {Vec3{2.0f, 1.6f, -1}, Vec3{0, 1.6f, -3}, Vec3{0, 0.5f, -1}}) {
        const auto s = blob_shadow(ball, 0.045f, kTable, 0);
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->point.y, 0, 1e-5f) << ball.x << " " << ball.y << " " << ball.z;
    }
}

TEST(BlobShadow, AHigherBallCastsALargerFainterShadow) {
    const auto low = blob_shadow({0, 1.16f, -1}, 0.045f, kTable, 0);
    const auto high = blob_shadow({0, 2.1f, -1}, 0.045f, kTable, 0);
    ASSERT_TRUE(low && high);
    EXPECT_GT(high->radius, low->radius * 1.5f);
    EXPECT_LT(high->opacity, low->opacity * 0.7f);
    EXPECT_GT(high->opacity, 0);
}

TEST(BlobShadow, FindsTheTopOfATurnedBox) {
    // A ramp tilted 20 degrees about z: the ray meets its top face, not the floor.
    const std::vector<ShadowReceiver> ramp{{{0, 0.5f, 0}, Quat::euler_deg(0, 0, 20), {1, 0.1f, 1}}};
    const auto s = blob_shadow({0.3f, 2, 0}, 0.05f, ramp, 0);
    ASSERT_TRUE(s);
    EXPECT_GT(s->point.y, 0.5f);
    EXPECT_NEAR(s->normal.y, std::cos(20 * 3.14159265f / 180), 1e-4f);
}

TEST(BlobShadow, NoneForABallBelowTheFloor) { EXPECT_FALSE(blob_shadow({0, -0.5f, 0}, 0.045f, kTable, 0)); }

}  // namespace
}  // namespace rf
