// One frame of a small scene: 40 objects, 6 colliders and one bouncing ball.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/base/log.h"

namespace {

class Spinner : public rf::Component {
public:
    // Turns the object about the y axis by summed frame time, giving every prop a moving transform
    // in each frame.
    void update() override {
        angle_ += engine().delta_time();
        object().set_rotation(rf::Quat::axis_angle({0, 1, 0}, angle_));
    }

private:
    float angle_ = 0;
};

void build_scene(rf::Engine& engine) {
    using rf::physics::ShapeKind;
    // Each row is a centre and half extents: the floor's top is at -0.05 + 0.05 = 0, the table's
    // at 1 + 0.03 = 1.03.
    const rf::Vec3 boxes[6][2] = {
        {{0, -0.05f, 0}, {8, 0.05f, 8}},  // floor
        {{0, 1, 0}, {1.5f, 0.03f, 2.4f}}, // table
        {{8, 2, 0}, {0.1f, 2, 8}},  {{-8, 2, 0}, {0.1f, 2, 8}},
        {{0, 2, 8}, {8, 2, 0.1f}},  {{0, 2, -8}, {8, 2, 0.1f}},
    };
    for (auto& [pos, half] : boxes) {
        auto& o = engine.create("collider");
        o.set_position(pos);
        rf::BodyDesc body;
        body.shape = {.kind = ShapeKind::Box, .half_extents = half};
        body.restitution = 0.9f;
        engine.add_body(o, body);
    }
    auto& ball = engine.create("ball");
    ball.set_position({0.3f, 2, 0.2f});
    rf::BodyDesc desc;
    desc.shape = {.kind = ShapeKind::Sphere, .radius = 0.045f};
    desc.mass = 1.6f;
    desc.restitution = 0.95f;
    // The starting speed is about 3.6, so in 0.025 s of scaled time the ball can cover 0.09, more
    // than the table's thickness of 0.06.
    desc.continuous = true;
    engine.add_body(ball, desc);
    ball.rigidbody()->set_velocity({2, 0, 3});
    for (int i = 0; i < 33; ++i) engine.create("prop").add<Spinner>();
}

void BM_EngineFrame(benchmark::State& state) {
    rf::log_set_echo(false);
    rf::Engine engine;
    build_scene(engine);
    engine.set_time_scale(1.5f);
    // The scene is built once, outside the timing, and each iteration carries on from the state
    // the last one left.
    for (auto _ : state) engine.frame(1.0 / 60.0);
    state.counters["objects"] = double(engine.objects().size());
}
BENCHMARK(BM_EngineFrame);

}  // namespace
