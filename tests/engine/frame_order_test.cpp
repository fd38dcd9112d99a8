/*
 * Pins down when the engine calls a component: on waking, starting, physics contact, update and
 * destruction. The tests attach a Probe, which writes its callbacks into the fixture's one
 * journal, and then check that probe's lines in order. The journal keeps growing from awake on, so
 * a test that looks at a single later frame clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/probe.h"

namespace rf::test {
namespace {

class FrameOrder : public ::testing::Test, public EngineFixture {
protected:
    std::vector<std::string> only(const std::string& label) {
        std::vector<std::string> out;
        // Matching the colon too keeps label "p" from picking up a longer label that starts with
        // p; "p:update" comes out as "update".
        for (auto& line : journal)
            if (line.rfind(label + ":", 0) == 0) out.push_back(line.substr(label.size() + 1));
        return out;
    }
};

TEST_F(FrameOrder, OneFrameRunsItsPhasesInOrder) {
    auto& o = engine.create("probe");
    auto& probe = o.add<Probe>(journal, "p");
    probe.invoke("Tick", 0);
    // The probe is passed as a parameter, not captured: the lambda is a temporary, and its
    // captures would be gone when the coroutine resumes in the next frame.
    probe.start_sequence([](Probe& p) -> Sequence {
        co_await next_frame();
        p.note("sequence");
    }(probe));
    frames(1);
    EXPECT_EQ(only("p"), (std::vector<std::string>{"awake", "start", "update", "Tick", "late_update"}));
    journal.clear();
    frames(1);
    // The invoke fired once, so Tick does not return; the sequence resumes between update and
    // late_update.
    EXPECT_EQ(only("p"), (std::vector<std::string>{"update", "sequence", "late_update"}));
}

TEST_F(FrameOrder, PhysicsEventsComeAfterStartAndBeforeUpdate) {
    auto& floor = engine.create("floor");
    floor.set_position({0, -0.5f, 0});
    BodyDesc floor_body;
    floor_body.shape = {.kind = physics::ShapeKind::Box, .half_extents = {5, 0.5f, 5}};
    engine.add_body(floor, floor_body);
    auto& ball = engine.create("ball");
    // The floor's top is at y = 0 and the ball's lowest point at 0.01, so it falls for a few
    // frames before touching. Contact in the very first frame would have no late_update before it.
    ball.set_position({0, 0.06f, 0});
    BodyDesc desc;
    desc.shape = {.kind = physics::ShapeKind::Sphere, .radius = 0.05f};
    desc.mass = 1;
    engine.add_body(ball, desc);
    ball.add<Probe>(journal, "b");
    frames(12);
    auto lines = only("b");
    auto collision = std::find(lines.begin(), lines.end(), "collision floor");
    ASSERT_NE(collision, lines.end());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "collision floor"), 1);
    // The contact is delivered in the physics phase: after the previous frame's late update,
    // before this frame's update.
    ASSERT_NE(collision, lines.begin());
    EXPECT_EQ(*(collision - 1), "late_update");
    EXPECT_EQ(*(collision + 1), "update");
}

TEST_F(FrameOrder, AComponentAddedDuringAFrameStartsInTheNext) {
    auto& o = engine.create("spawner");
    struct Spawner : Component {
        Journal* j = nullptr;
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            object().add<Probe>(*j, "late");
        }
    };
    o.add<Spawner>().j = &journal;
    frames(1);
    // Awake runs inside add itself, while start and the updates wait for the next frame.
    EXPECT_EQ(only("late"), (std::vector<std::string>{"awake"}));
    frames(1);
    EXPECT_EQ(only("late"), (std::vector<std::string>{"awake", "start", "update", "late_update"}));
}

TEST_F(FrameOrder, InactiveObjectsAndTheirChildrenGetNoCallbacks) {
    auto& parent = engine.create("parent");
    auto& child = engine.create("child", &parent);
    child.add<Probe>(journal, "c");
    parent.set_active(false);
    frames(3);
    // Awake came from add, while the parent was still active.
    EXPECT_EQ(only("c"), (std::vector<std::string>{"awake"}));
    parent.set_active(true);
    frames(1);
    EXPECT_EQ(only("c"), (std::vector<std::string>{"awake", "start", "update", "late_update"}));
}

TEST_F(FrameOrder, AnObjectFirstActiveLaterWakesThen) {
    auto& o = engine.create("sleeper");
    o.set_active(false);
    o.add<Probe>(journal, "s");
    EXPECT_TRUE(only("s").empty());
    o.set_active(true);
    // No frame has run: set_active wakes the component itself.
    EXPECT_EQ(only("s"), (std::vector<std::string>{"awake"}));
}

TEST_F(FrameOrder, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& o = engine.create("doomed");
    o.add<Probe>(journal, "d");
    frames(1);
    engine.destroy(o);
    // Still alive until the frame ends, but no longer found.
    auto all = engine.objects();
    EXPECT_NE(std::find(all.begin(), all.end(), &o), all.end());
    EXPECT_EQ(engine.find_any("doomed"), nullptr);
    journal.clear();
    frames(1);
    // A doomed object gets no update in its last frame.
    EXPECT_EQ(only("d"), (std::vector<std::string>{"destroy"}));
    EXPECT_EQ(engine.find_any("doomed"), nullptr);
}

}  // namespace
}  // namespace rf::test
