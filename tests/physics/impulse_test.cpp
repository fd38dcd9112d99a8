// What the rally code does to the ball: impulses, one-step accelerations, gravity, damping.
#include "physics_fixture.h"

namespace rf::physics::test {
namespace {

using Impulse = PhysicsTest;

TEST_F(Impulse, ChangesVelocityByImpulseOverMassAtOnce) {
    // The new velocity is the old one plus impulse / mass: for mass 0.5 that is {1, -5.4, 24}. No
    // step runs before the check, so the change must be immediate.
    for (float mass : {1.6f, 0.5f, 4.0f}) {
        SCOPED_TRACE(mass);
        BodyDef d;
        d.shape.kind = ShapeKind::Sphere;
        d.mass = mass;
        d.use_gravity = false;
        BodyId body = world.add(d);
        world.set_velocity(body, {1, 0, 0});
        world.add_impulse(body, {0, -2.7f, 12});
        Vec3 v = world.velocity(body);
        EXPECT_FLOAT_EQ(v.x, 1);
        EXPECT_FLOAT_EQ(v.y, -2.7f / mass);
        EXPECT_FLOAT_EQ(v.z, 12 / mass);
    }
}

TEST_F(Impulse, OneStepAccelerationActsInTheNextStepOnly) {
    BodyId ball = make_ball({0, 1, 0}, 0.85f, false);
    world.add_acceleration(ball, {80, 0, 0});
    world.add_acceleration(ball, {0, 0, -8});  // calls before one step add up
    // Accelerations are held until the step, unlike impulses, so the velocity is still zero here.
    EXPECT_EQ(world.velocity(ball), Vec3{});

    world.step(step_seconds);
    EXPECT_FLOAT_EQ(world.velocity(ball).x, 80 * step_seconds);
    EXPECT_FLOAT_EQ(world.velocity(ball).z, -8 * step_seconds);
    step_for(0.5f);
    // Without gravity nothing else changes the speed, so the same value half a second later shows
    // that the acceleration was dropped after its one step.
    EXPECT_FLOAT_EQ(world.velocity(ball).x, 80 * step_seconds);
}

TEST_F(Impulse, StillAndKinematicBodiesIgnoreImpulsesAndAccelerations) {
    BodyId floor = make_floor(0);
    BodyId paddle = make_paddle({0, 1, 0}, 0.02f, false);
    // Both kinds take the same three calls. The paddle's position is compared as well, since a
    // speed that was applied and then cleared would still have moved it.
    for (BodyId id : {floor, paddle}) {
        world.add_impulse(id, {0, 10, 0});
        world.add_acceleration(id, {0, 10, 0});
        world.set_velocity(id, {0, 10, 0});
    }
    world.step(step_seconds);
    EXPECT_EQ(world.velocity(floor), Vec3{});
    EXPECT_EQ(world.velocity(paddle), Vec3{});
    EXPECT_EQ(world.position(paddle), (Vec3{0, 1, 0}));
}

TEST_F(Impulse, GravitySwitch) {
    BodyId ball = make_ball({0, 1.4f, -2.1f}, 0.85f, false);
    step_for(1);
    EXPECT_EQ(world.position(ball), (Vec3{0, 1.4f, -2.1f}));

    world.set_use_gravity(ball, true);
    step_for(0.5f);
    // Starting at rest, half a second of gravity gives about -4.9 units/s.
    EXPECT_NEAR(world.velocity(ball).y, -9.81f * 0.5f, 0.01f);

    world.set_use_gravity(ball, false);
    Vec3 v = world.velocity(ball);
    step_for(0.5f);
    // Switching gravity off stops further gain but keeps the speed already reached, so the ball
    // coasts.
    EXPECT_EQ(world.velocity(ball), v);
}

TEST_F(Impulse, LinearDampingIsARatePerSecond) {
    BodyId ball = make_ball({0, 0, 0}, 0.85f, false);
    world.set_linear_damping(ball, 0.5f);
    world.set_velocity(ball, {0, 0, 10});
    step_for(2);
    // A rate of 0.5 per second over 2 seconds leaves exp(-0.5 * 2), about 0.37, so 10 falls to
    // about 3.68. Damping applied as a fraction per step would leave far less.
    EXPECT_NEAR(world.velocity(ball).z, 10 * std::exp(-1.f), 0.02f);
}

}  // namespace
}  // namespace rf::physics::test
