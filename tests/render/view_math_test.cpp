// The renderer's camera matrices must put a point on screen exactly where the game's own
// camera says it is: the drag control casts its rays with Camera, and the player aims by what
// the renderer shows. A mirrored axis here would make the paddle run away from the finger.
#include <gtest/gtest.h>

#include "platform/render/view_math.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"

namespace rf {
namespace {

/// Where GL puts `world` on a width x height canvas, origin top-left.
Vec3 gl_screen_point(const Mat4& view_projection, Vec3 world, float width, float height) {
    const Vec3 ndc = view_projection.transform_point(world);
    return {(ndc.x + 1) * 0.5f * width, (1 - ndc.y) * 0.5f * height, ndc.z};
}

TEST(ViewMath, ProjectsPointsWhereTheGameCameraSeesThem) {
    Engine engine;
    auto& o = engine.create("Main Camera");
    auto& camera = o.add<Camera>();
    camera.vertical_fov_degrees = 50;
    struct Case {
        Vec3 position;
        Quat rotation;
    };
    const Case cases[] = {
        {{0, 2.9f, -5.6f}, Quat::euler_deg(18, 0, 0)},     // the match camera
        {{1.2f, 1, 3}, Quat::euler_deg(-10, 140, 5)},      // turned every way
        {{0, 0, 0}, Quat::identity()},
    };
    const Vec3 points[] = {{0, 1.1f, 0}, {1.5f, 1.1f, -2.4f}, {-1.5f, 1.1f, 2.4f}, {0.3f, 2.0f, 1.0f}, {-4, 0, 6}};
    for (const Case& c : cases) {
        o.set_position(c.position);
        o.set_rotation(c.rotation);
        const Mat4 vp = perspective(50, 1280.f / 720.f, 0.05f, 100) * view_matrix(c.position, c.rotation);
        for (Vec3 p : points) {
            const Vec3 expected = camera.world_to_screen_point(p, 1280, 720);
            if (expected.z <= 0.05f) continue;   // behind this camera
            const Vec3 got = gl_screen_point(vp, p, 1280, 720);
            EXPECT_NEAR(got.x, expected.x, 0.05f);
            EXPECT_NEAR(got.y, expected.y, 0.05f);
            EXPECT_GT(got.z, -1);
            EXPECT_LT(got.z, 1);
        }
    }
}

TEST(ViewMath, PlusXIsOnTheRightForACameraLookingAlongPlusZ) {
    const Mat4 vp = perspective(50, 16.f / 9.f, 0.1f, 50) * view_matrix({0, 0, -5}, Quat::identity());
    EXPECT_GT(vp.transform_point({1, 0, 0}).x, 0);
    EXPECT_LT(vp.transform_point({-1, 0, 0}).x, 0);
    EXPECT_GT(vp.transform_point({0, 1, 0}).y, 0);
    // Nearer is smaller depth.
    EXPECT_LT(vp.transform_point({0, 0, 0}).z, vp.transform_point({0, 0, 10}).z);
}

TEST(ViewMath, NormalsStayPerpendicularUnderUnevenScale) {
    const Mat4 model = model_matrix({1, 2, 3}, Quat::euler_deg(20, 35, -10), {3, 0.5f, 1.5f});
    const auto n = normal_matrix(model);
    auto apply = [&](Vec3 v) {
        return Vec3{n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z, n[2] * v.x + n[5] * v.y + n[8] * v.z};
    };
    // A slanted face of the unit shape: its normal and two directions along it.
    const Vec3 normal = Vec3{1, 1, 0}.normalized();
    const Vec3 along_a{1, -1, 0}, along_b{0, 0, 1};
    const Vec3 world_normal = apply(normal);
    EXPECT_NEAR(dot(world_normal, model.transform_direction(along_a)), 0, 1e-4f);
    EXPECT_NEAR(dot(world_normal, model.transform_direction(along_b)), 0, 1e-4f);
}

TEST(ViewMath, RotationFromUpPointsTheYAxisAnywhere) {
    for (Vec3 to : {Vec3{0, 1, 0}, Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0.3f, -0.4f, 0.8f}}) {
        const Vec3 got = rotation_from_up(to).rotate({0, 1, 0});
        const Vec3 want = to.normalized();
        EXPECT_NEAR(got.x, want.x, 1e-5f);
        EXPECT_NEAR(got.y, want.y, 1e-5f);
        EXPECT_NEAR(got.z, want.z, 1e-5f);
    }
}

}  // namespace
}  // namespace rf
