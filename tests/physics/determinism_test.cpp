// The same commands in the same order give the same world, bit for bit: replays, the driver's
// dumps and the bot depend on it.
#include <cmath>
#include <cstring>
#include <vector>

#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

// Positions and velocities get one entry per step, while contacts are appended as they occur, so
// their index is not a step number.
struct Trace {
    std::vector<Vec3> positions;
    std::vector<Vec3> velocities;
    std::vector<Contact> contacts;
};

// A rally in miniature: table halves, net, a solid paddle and a trigger paddle that follow the
// ball, the ball served, pushed and hit anew, with mode switches along the way.
Trace play(int steps) {
    // Each call builds its own world, so the second run inherits no bodies or cached contacts from
    // the first.
    World world;
    BodyDef half;
    half.shape.half_extents = {1.5f, 0.03f, 1.2f};
    half.restitution = 1;
    half.position = {0, 1.07f, -1.2f};
    world.add(half);
    half.position = {0, 1.07f, 1.2f};
    world.add(half);
    BodyDef floor;
    floor.shape.half_extents = {20, 0.5f, 20};
    floor.position = {0, -0.5f, 0};
    floor.restitution = 0.5f;
    world.add(floor);
    BodyDef net;
    net.shape.half_extents = {1.5f, 0.075f, 0.01f};
    net.position = {0, 1.175f, 0};
    world.add(net);
    BodyDef paddle;
    paddle.kinematic = true;
    paddle.shape.kind = ShapeKind::Cylinder;
    paddle.shape.radius = 0.12f;
    paddle.shape.half_height = 0.01f;
    // A quarter turn about x carries the y axis onto z, so a cylinder standing along y turns its
    // flat faces down the table.
    paddle.rotation = Quat::axis_angle({1, 0, 0}, quarter_turn);
    paddle.position = {0, 1.5f, 2.7f};
    paddle.restitution = 1;
    BodyId ai = world.add(paddle);
    // The def is reused: the second paddle keeps the shape, rotation, restitution and kinematic
    // flag, and differs only in being a trigger and in its place.
    paddle.trigger = true;
    paddle.position = {0, 1.5f, -2.6f};
    BodyId user = world.add(paddle);
    BodyDef ball;
    ball.shape.kind = ShapeKind::Sphere;
    ball.shape.radius = ball_radius;
    ball.mass = ball_mass;
    ball.restitution = 0.85f;
    ball.continuous = true;
    ball.linear_damping = 0.1f;
    ball.position = {0, 1.4f, -2.1f};
    BodyId b = world.add(ball);

    Trace trace;
    world.add_impulse(b, {2.8f, -2.7f, 12});
    for (int i = 0; i < steps; ++i) {
        // The paddles aim at the ball's position before this step. This feeds the result of one
        // step into the commands of the next, so a small difference between runs would spread.
        Vec3 at = world.position(b);
        world.set_pose(ai, {at.x, at.y + 0.02f, 2.7f}, world.rotation(ai));
        world.set_pose(user, {at.x - 0.03f, at.y, -2.6f}, world.rotation(user));
        if (i % 96 == 0) world.add_acceleration(b, {80, 0, 0});
        if (i == 300) world.set_trigger(ai, true);
        // The order matters: the ball is placed while kinematic and made dynamic again before the
        // impulse, because kinematic bodies ignore impulses.
        if (i == 500) {
            world.set_velocity(b, {});
            world.set_kinematic(b, true);
            world.set_pose(b, {0.1f, 1.6f, 2.0f}, {});
            world.set_kinematic(b, false);
            world.add_impulse(b, {0.7f, 3.2f, -15});
        }
        world.step(step_seconds);
        trace.positions.push_back(world.position(b));
        trace.velocities.push_back(world.velocity(b));
        // The next step replaces `began()`, so its contacts are copied out now.
        trace.contacts.insert(trace.contacts.end(), world.began().begin(), world.began().end());
    }
    return trace;
}

// Compares bytes because `==` on floats is looser in one case and stricter in another: 0.0 equals
// -0.0 though their bits differ, and a NaN never equals itself.
bool same_bits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

TEST(Determinism, SameCommandsGiveBitIdenticalWorldsAfter1000Steps) {
    Trace first = play(1000);
    Trace second = play(1000);
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (std::size_t i = 0; i < first.positions.size(); ++i) {
        // Asserting stops at the first step that differs, which is where the runs part; later
        // differences would only follow from it.
        ASSERT_TRUE(same_bits(first.positions[i], second.positions[i])) << "step " << i;
        ASSERT_TRUE(same_bits(first.velocities[i], second.velocities[i])) << "step " << i;
    }
    ASSERT_EQ(first.contacts.size(), second.contacts.size());
    for (std::size_t i = 0; i < first.contacts.size(); ++i) {
        EXPECT_EQ(first.contacts[i].a, second.contacts[i].a);
        EXPECT_EQ(first.contacts[i].b, second.contacts[i].b);
        EXPECT_TRUE(same_bits(first.contacts[i].point, second.contacts[i].point));
    }
    // Two runs without contacts would also match, so this makes sure that collision handling was
    // part of the comparison.
    EXPECT_GE(first.contacts.size(), 5u);  // the rally did touch things

}

}  // namespace
}  // namespace rf::physics::test
