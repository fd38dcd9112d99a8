/*
 * Checks that the time scale governs physics, delayed calls and sequences alike while unscaled
 * time runs on. The fixture sets up a falling ball and three kinds of timed work, then stops time
 * before any frame has run; its tests either stay frozen or restore the scale and step on. The
 * other tests look at the clock and at falls made with different frame lengths.
 */
#include <gtest/gtest.h>

#include "engine/probe.h"

namespace rf::test {
namespace {

class Counter : public Component {
public:
    int calls = 0, repeats = 0, resumed = 0;
    Counter() {
        expose("Once", [this] { ++calls; });
        expose("Again", [this] { ++repeats; });
    }
};

Sequence wait_then_count(Counter& c, double seconds) {
    co_await wait_seconds(seconds);
    ++c.resumed;
}

struct TimeScaleZero : ::testing::Test, EngineFixture {
    GameObject* ball = nullptr;
    Counter* counter = nullptr;
    void SetUp() override {
        ball = &engine.create("ball");
        ball->set_position({0, 2, 0});
        BodyDesc d;
        d.shape = {.kind = physics::ShapeKind::Sphere, .radius = 0.05f};
        d.mass = 1;
        engine.add_body(*ball, d);
        counter = &engine.create("clock").add<Counter>();
        counter->invoke("Once", 0.5);
        counter->invoke_repeating("Again", 0.1, 0.1);
        counter->start_sequence(wait_then_count(*counter, 0.5));
        // Comes last, so everything is already scheduled and still pending while game time stands
        // at 0.
        engine.set_time_scale(0);
    }
};

TEST_F(TimeScaleZero, FreezesPhysicsCallsAndSequencesWhileUnscaledTimeRuns) {
    frames(120);
    EXPECT_FLOAT_EQ(ball->position().y, 2.f);
    EXPECT_EQ(counter->calls, 0);
    EXPECT_EQ(counter->repeats, 0);
    EXPECT_EQ(counter->resumed, 0);
    EXPECT_DOUBLE_EQ(engine.time(), 0.0);
    EXPECT_NEAR(engine.unscaled_time(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(engine.delta_time(), 0.f);
    EXPECT_NEAR(engine.unscaled_delta_time(), 1.0 / 60.0, 1e-6);
}

TEST_F(TimeScaleZero, EverythingResumesWithTheScale) {
    frames(60);
    engine.set_time_scale(1);
    frames(36);  // 0.6 s of game time
    EXPECT_LT(ball->position().y, 2.f);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(counter->resumed, 1);
    // Repeats fall due at 0.1, 0.2 and so on to 0.6 s. The last lies right at the end of the 36
    // frames, where rounding in the summed steps may tip it either way, so 5 and 6 both pass.
    EXPECT_GE(counter->repeats, 5);
    EXPECT_LE(counter->repeats, 6);
}

TEST(TimeScale, ScalesGameTimeAndPhysics) {
    EngineFixture f;
    f.engine.set_time_scale(1.5f);
    f.frames(60);
    EXPECT_NEAR(f.engine.time(), 1.5, 1e-9);
    EXPECT_NEAR(f.engine.unscaled_time(), 1.0, 1e-9);
    // A negative scale becomes zero, so game time cannot run backwards.
    f.engine.set_time_scale(-3);
    EXPECT_EQ(f.engine.time_scale(), 0.f);
}

TEST(TimeScale, FallingBallMatchesGameTimeNotFrames) {
    // The same game time in fewer, longer frames lands the ball at the same height.
    auto drop = [](double dt, int n) {
        EngineFixture f;
        auto& b = f.engine.create("ball");
        b.set_position({0, 10, 0});
        BodyDesc d;
        d.shape = {.kind = physics::ShapeKind::Sphere, .radius = 0.05f};
        d.mass = 1;
        f.engine.add_body(b, d);
        f.frames(n, dt);
        return b.position().y;
    };
    EXPECT_NEAR(drop(1.0 / 60.0, 60), drop(1.0 / 30.0, 30), 1e-4);
    // One second of free fall covers 0.5 * 9.81 = 4.905, so the ball should be near 5.095. The
    // tolerance leaves room for the error of moving in steps.
    EXPECT_NEAR(drop(1.0 / 60.0, 60), 10 - 0.5 * 9.81, 0.05);
}

}  // namespace
}  // namespace rf::test
