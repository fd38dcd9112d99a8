// Transforms relative to the parent: a child keeps its place on its parent when the parent
// moves, turns or grows; world values set on a child land where they were asked; re-parenting
// keeps an object where it is; a body under a moving parent is carried along.
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "platform/engine/body.h"

namespace rf::test {
namespace {

constexpr float kQuarterTurn = 1.5707963f;

void expect_near(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
}

TEST(Transforms, AChildFollowsItsParentsMoveTurnAndScale) {
    Engine engine;
    auto& paddle = engine.create("Paddle");
    auto& logo = engine.create("Logo", &paddle);
    logo.set_local_position({0, 0, 0.1f});
    expect_near(logo.position(), {0, 0, 0.1f}, "at rest");

    paddle.set_position({1, 2, 3});
    expect_near(logo.position(), {1, 2, 3.1f}, "moved");
    // A quarter turn about y takes local +z to world +x.
    paddle.set_rotation(Quat::axis_angle({0, 1, 0}, kQuarterTurn));
    expect_near(logo.position(), {1.1f, 2, 3}, "turned");
    expect_near(logo.forward(), {1, 0, 0}, "turned forward");
    paddle.set_scale({2, 2, 2});
    expect_near(logo.position(), {1.2f, 2, 3}, "grown");
    expect_near(logo.scale(), {2, 2, 2}, "grown scale");
    expect_near(logo.local_position(), {0, 0, 0.1f}, "local kept");
}

TEST(Transforms, WorldValuesSetOnAChildLandWhereAsked) {
    Engine engine;
    auto& root = engine.create("Root");
    root.set_position({5, 0, 0});
    root.set_rotation(Quat::axis_angle({0, 1, 0}, kQuarterTurn));
    root.set_scale({2, 1, 1});
    auto& mid = engine.create("Mid", &root);
    mid.set_local_position({1, 1, 1});
    auto& leaf = engine.create("Leaf", &mid);
    leaf.set_position({0, 0, 0});
    expect_near(leaf.position(), {0, 0, 0}, "set in the world");
    leaf.set_rotation(Quat::identity());
    expect_near(leaf.forward(), {0, 0, 1}, "world rotation");
    leaf.set_scale({1, 1, 1});
    expect_near(leaf.scale(), {1, 1, 1}, "world scale");
    // Moving the grandparent moves the leaf by as much.
    root.set_position({6, 0, 0});
    expect_near(leaf.position(), {1, 0, 0}, "carried");
}

TEST(Transforms, ReparentingKeepsTheObjectWhereItIs) {
    Engine engine;
    auto& table = engine.create("Table");
    table.set_position({0, 1, 0});
    table.set_rotation(Quat::axis_angle({0, 1, 0}, kQuarterTurn));
    auto& logo = engine.create("Logo");
    logo.set_position({0.5f, 1.1f, 0});
    logo.set_parent(&table);
    expect_near(logo.position(), {0.5f, 1.1f, 0}, "under the table");
    expect_near(logo.local_position(), {0, 0.1f, 0.5f}, "in the table's frame");
    logo.set_parent(nullptr);
    expect_near(logo.position(), {0.5f, 1.1f, 0}, "a root again");
    expect_near(logo.local_position(), {0.5f, 1.1f, 0}, "local is world for a root");
}

TEST(Transforms, BodiesBelowAMovedParentAreCarriedAndADynamicParentCarriesItsChildren) {
    Engine engine;
    auto& stand = engine.create("Stand");
    auto& pad = engine.create("Pad", &stand);
    pad.set_local_position({0, 0.5f, 0});
    BodyDesc box;
    box.shape = {.kind = physics::ShapeKind::Box, .half_extents = {0.5f, 0.05f, 0.5f}};
    engine.add_body(pad, box);
    stand.set_position({3, 0, 0});
    // A ray from above finds the static pad where its parent took it.
    auto hit = engine.raycast({3, 5, 0}, {0, -1, 0}, 10, ~0u);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &pad);

    auto& ball = engine.create("Ball");
    ball.set_position({0, 3, 0});
    BodyDesc falling;
    falling.shape = {.kind = physics::ShapeKind::Sphere, .radius = 0.05f};
    falling.mass = 1;
    engine.add_body(ball, falling);
    auto& mark = engine.create("Mark", &ball);
    mark.set_local_position({0, 0.2f, 0});
    for (int i = 0; i < 30; ++i) engine.frame(1.0 / 60);
    EXPECT_LT(ball.position().y, 2.9f);
    expect_near(mark.position(), ball.position() + Vec3{0, 0.2f, 0}, "rides on the ball");
}

}  // namespace
}  // namespace rf::test
