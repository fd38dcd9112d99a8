#pragma once
// A component that writes each callback it receives into a shared journal, so tests can read
// the order of the frame.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace rf::test {

using Journal = std::vector<std::string>;

class Probe : public Component {
public:
    Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {
        expose("Ping", [this](const MessageArg& a) { note("Ping " + std::to_string(a.as_int())); });
        expose("Tick", [this] { note("Tick"); });
    }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late_update"); }
    void on_trigger_enter(GameObject& other) override { note("trigger " + other.name()); }
    void on_collision_enter(const Collision& c) override { note("collision " + c.other->name()); }
    void on_destroy() override { note("destroy"); }
    void note(const std::string& what) { journal_.push_back(label_ + ":" + what); }

private:
    Journal& journal_;
    std::string label_;
};

/// An engine with helpers that keep tests short. The journal outlives the engine, which
/// still writes into it when it destroys what is left.
struct EngineFixture {
    Journal journal;
    Engine engine;
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) engine.frame(dt);
    }
};

}  // namespace rf::test
