// What the frame keeps between frames instead of working out again: whether an object is
// active in the hierarchy, which components have an update to call, which have yet to start,
// and the UI's drawing order. Each must follow every change that affects it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/probe.h"
#include "platform/engine/ui_order.h"

namespace rf::test {
namespace {

// The active_in_hierarchy of each object against the rule "it and all its parents are active".
void expect_activity_follows_the_rule(const Engine& engine) {
    // The expected value is rebuilt from active_self alone, up the whole parent chain, so it owes
    // nothing to what the engine keeps. One inactive parent is enough: with only a switched off, c
    // reads true, b true and a false, which makes false for c.
    for (const GameObject* o : engine.objects()) {
        bool expected = true;
        for (const GameObject* p = o; p; p = p->parent()) expected = expected && p->active_self();
        EXPECT_EQ(o->active_in_hierarchy(), expected) << o->path();
    }
}

// The steps run one after another on the same engine, each starting from the state the last one
// left, so moving or removing a step changes the rows expected after it. Every row is checked
// twice: against the values written by hand and against the rule worked out from the parents.
TEST(ActiveInHierarchy, FollowsSetActiveAndSetParentThroughTheTree) {
    Engine engine;
    auto& a = engine.create("a");
    auto& b = engine.create("b", &a);
    auto& c = engine.create("c", &b);
    auto& d = engine.create("d");
    auto& e = engine.create("e", &d);
    struct Step {
        const char* what;
        std::function<void()> apply;
        std::vector<bool> active;   // a b c d e
    };
    // An object's own flag and its place in the tree count separately. Once b sits under the
    // inactive d, b and c read false although both are still switched on, and e follows when it
    // moves under c. Making b a root turns b, c and e active together while d stays off. In the
    // cycle step b is asked to go under e, its own descendant through c, and the row must stay as
    // it was.
    const std::vector<Step> steps{
        {"all made", [] {}, {true, true, true, true, true}},
        {"a off", [&] { a.set_active(false); }, {false, false, false, true, true}},
        {"c off under an inactive a", [&] { c.set_active(false); }, {false, false, false, true, true}},
        {"a on again: c stays off", [&] { a.set_active(true); }, {true, true, false, true, true}},
        {"c on", [&] { c.set_active(true); }, {true, true, true, true, true}},
        {"d off", [&] { d.set_active(false); }, {true, true, true, false, false}},
        {"b moves under the inactive d", [&] { b.set_parent(&d); }, {true, false, false, false, false}},
        {"e moves under c", [&] { e.set_parent(&c); }, {true, false, false, false, false}},
        {"b becomes a root", [&] { b.set_parent(nullptr); }, {true, true, true, false, true}},
        {"a cycle is refused and changes nothing", [&] { b.set_parent(&e); }, {true, true, true, false, true}},
        {"b off", [&] { b.set_active(false); }, {true, false, false, false, false}},
        {"c moves under a", [&] { c.set_parent(&a); }, {true, false, true, false, true}},
    };
    for (const Step& step : steps) {
        step.apply();
        // The order here must match the a b c d e columns of each step's row.
        const std::vector<const GameObject*> objects{&a, &b, &c, &d, &e};
        for (std::size_t i = 0; i < objects.size(); ++i)
            EXPECT_EQ(objects[i]->active_in_hierarchy(), step.active[i]) << step.what << ": " << objects[i]->name();
        expect_activity_follows_the_rule(engine);
    }
}

// The root is switched off before the branch goes and on again afterwards, so the second change
// has to reach kept and grandchild through a tree that has since lost a child.
TEST(ActiveInHierarchy, StaysRightForTheRestWhenPartOfATreeIsDestroyed) {
    Engine engine;
    auto& root = engine.create("root");
    auto& doomed = engine.create("doomed", &root);
    engine.create("under_doomed", &doomed);
    auto& kept = engine.create("kept", &root);
    auto& grandchild = engine.create("grandchild", &kept);
    root.set_active(false);
    engine.destroy(doomed);
    // A destroy is carried out at the end of a frame, so one has to pass before the root is
    // switched on again.
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.find_any("doomed"), nullptr);
    EXPECT_FALSE(grandchild.active_in_hierarchy());
    root.set_active(true);
    EXPECT_TRUE(kept.active_in_hierarchy());
    EXPECT_TRUE(grandchild.active_in_hierarchy());
    expect_activity_follows_the_rule(engine);
}

// A component that keeps the empty update and late_update of the base class.
class Quiet : public Component {
public:
    explicit Quiet(Journal& journal) : journal_(journal) {}
    void awake() override { journal_.push_back("quiet:awake"); }
    void start() override { journal_.push_back("quiet:start"); }
    void on_destroy() override { journal_.push_back("quiet:destroy"); }

private:
    // A reference, so the journal must live longer than the component: on_destroy still writes
    // into it.
    Journal& journal_;
};

// A component that has only a late update, and a subclass that adds the update.
class LateOnly : public Component {
public:
    explicit LateOnly(Journal& journal) : journal_(journal) {}
    void late_update() override { journal_.push_back(label() + ":late_update"); }

protected:
    // Virtual, so that the late_update inherited by the subclass signs its line as "both" and the
    // journal tells the two types apart.
    virtual std::string label() const { return "late_only"; }
    Journal& journal_;
};

// Takes late_update from its base and adds update, so it belongs in both passes, while LateOnly
// belongs in the late one alone.
class LateAndUpdate : public LateOnly {
public:
    using LateOnly::LateOnly;
    void update() override { journal_.push_back(label() + ":update"); }

protected:
    std::string label() const override { return "both"; }
};

class Passes : public ::testing::Test, public EngineFixture {};

// Each pass has something to leave out here: Quiet has neither update, and LateOnly lacks the
// first. The order within a pass is by object and then by the order of adding, so the late pass
// gives both, late_only, probe. LateAndUpdate and LateOnly write no awake or start line because
// they do not override those hooks.
TEST_F(Passes, EachHookReachesOnlyTheComponentsThatHaveItInObjectOrder) {
    auto& first = engine.create("first");
    first.add<LateAndUpdate>(journal);
    first.add<Quiet>(journal);
    auto& second = engine.create("second");
    second.add<LateOnly>(journal);
    second.add<Probe>(journal, "probe");
    frames(1);
    EXPECT_EQ(journal, (Journal{"quiet:awake", "probe:awake", "quiet:start", "probe:start", "both:update",
                                "probe:update", "both:late_update", "late_only:late_update", "probe:late_update"}));
    journal.clear();
    // The components of a destroyed object miss both passes of the very next frame, so no "both"
    // line appears, yet on_destroy comes only as that frame ends, which puts quiet:destroy last.
    engine.destroy(first);
    frames(1);
    EXPECT_EQ(journal, (Journal{"probe:update", "late_only:late_update", "probe:late_update", "quiet:destroy"}));
}

// Awake and start happen at different moments: awake inside the set_active call that makes the
// object active for the first time, start in the frame after it. Here the activity comes from the
// parent, as the child itself is never switched.
TEST_F(Passes, AComponentWithoutUpdateStartsWhenItsObjectFirstTurnsActive) {
    auto& parent = engine.create("parent");
    auto& child = engine.create("child", &parent);
    parent.set_active(false);
    child.add<Quiet>(journal);
    frames(2);
    EXPECT_EQ(journal, Journal{});
    parent.set_active(true);
    EXPECT_EQ(journal, Journal{"quiet:awake"});
    frames(1);
    EXPECT_EQ(journal, (Journal{"quiet:awake", "quiet:start"}));
    frames(3);
    EXPECT_EQ(journal.size(), 2u) << "started once only";
    // Destroying the parent takes the child with it, so the child's component is told as well.
    engine.destroy(parent);
    frames(1);
    EXPECT_EQ(journal.back(), "quiet:destroy");
}

TEST_F(Passes, ComponentsMadeWhileOthersStartStartInTheNextFrame) {
    struct Maker : Component {
        // Filled in after add returns. That is early enough because only start uses it, and start
        // waits for a frame.
        Journal* journal = nullptr;
        void start() override {
            journal->push_back("maker:start");
            engine().create("made").add<Quiet>(*journal);
        }
    };
    auto& o = engine.create("maker");
    o.add<Maker>().journal = &journal;
    auto& waiting = engine.create("waiting");
    // Switched off before the Probe is added, so that even its awake is held back. It stays among
    // those yet to start while other components start around it.
    waiting.set_active(false);
    waiting.add<Probe>(journal, "waiting");
    frames(1);
    // The new object is active, so its component wakes at once in the middle of the start pass,
    // but its start is left to the next frame.
    EXPECT_EQ(journal, (Journal{"maker:start", "quiet:awake"}));
    frames(1);
    EXPECT_EQ(journal, (Journal{"maker:start", "quiet:awake", "quiet:start"}));
    journal.clear();
    waiting.set_active(true);
    frames(1);
    EXPECT_EQ(journal, (Journal{"waiting:awake", "waiting:start", "waiting:update", "waiting:late_update"}));
}

// Sequences resume in object order whatever order they were started in, and one started
// during the pass on a component that had none waits for the next frame even when it could go.
TEST_F(Passes, SequencesResumeInObjectOrderAndOnesStartedDuringThePassWait) {
    auto& second = engine.create("second").add<Probe>(journal, "second");
    auto& third = engine.create("third").add<Probe>(journal, "third");
    auto& fourth = engine.create("fourth").add<Probe>(journal, "fourth");
    // The lambda captures nothing and takes what it needs as parameters. Parameters are kept in
    // the coroutine's own frame, while captures stay in the lambda object, which for the inner
    // temporary is gone before the sequence resumes.
    auto three_frames = [](Probe& p, Probe* other) -> Sequence {
        for (int i = 0; i < 3; ++i) {
            co_await next_frame();
            p.note("resumed");
            if (other && i == 0)
                other->start_sequence([](Probe& q) -> Sequence {
                    co_await wait_until([] { return true; });
                    q.note("started by another");
                }(*other));
        }
    };
    // Gives back only the lines written by the sequences and empties the journal, so each call
    // covers the frames since the one before it.
    auto resumed = [&] {
        Journal out;
        for (const auto& line : journal)
            if (line.find("resumed") != std::string::npos || line.find("another") != std::string::npos) out.push_back(line);
        journal.clear();
        return out;
    };
    frames(1);
    third.start_sequence(three_frames(third, nullptr));
    frames(1);
    second.start_sequence(three_frames(second, &fourth));   // a next frame armed now ends a frame later
    // The result is dropped on purpose: this call only clears the journal.
    resumed();
    frames(1);
    // Counting frames from the first, third is started after frame 1 and resumes in 3, 4 and 5,
    // and second is started after frame 2 and resumes in 4, 5 and 6. In frame 4 second starts the
    // sequence on fourth. Fourth comes later in object order, so a pass that let it in would have
    // noted it then, but its line appears in frame 5.
    EXPECT_EQ(resumed(), (Journal{"third:resumed"}));
    frames(1);
    EXPECT_EQ(resumed(), (Journal{"second:resumed", "third:resumed"}));
    frames(1);
    EXPECT_EQ(resumed(), (Journal{"second:resumed", "third:resumed", "fourth:started by another"}));
    frames(2);
    EXPECT_EQ(resumed(), (Journal{"second:resumed"}));
    // Sequences that have run to their end no longer count as running.
    EXPECT_EQ(second.running_sequences() + third.running_sequences() + fourth.running_sequences(), 0u);
}

// The physics step hands kinematic bodies their objects' transforms and moves the objects of
// the other rigid bodies; which is which follows every change of motion type and every destroy.
TEST(MovingBodies, FollowChangesOfMotionTypeAndDestroys) {
    Engine engine;
    // The spheres have a radius of 0.1 and stand 5 apart along x, so they never touch and a change
    // in height comes from falling alone.
    auto body_at = [&](const char* name, Vec3 p, bool kinematic) -> GameObject& {
        auto& o = engine.create(name);
        o.set_position(p);
        BodyDesc desc;
        desc.shape = {.kind = physics::ShapeKind::Sphere, .radius = 0.1f};
        desc.mass = 1;
        desc.kinematic = kinematic;
        engine.add_body(o, desc);
        return o;
    };
    auto& ball = body_at("ball", {0, 10, 0}, false);
    auto& paddle = body_at("paddle", {5, 1, 0}, true);
    auto& doomed = body_at("doomed", {-5, 10, 0}, false);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
    };
    // A fresh world numbers its bodies from 1 in the order they were added.
    auto body_of = [&](const GameObject& o) {
        // Finds a body by its user value, which holds the object's id. The range covers just the
        // three bodies made above, so a fourth would need a higher limit. A miss fails the test
        // and returns 0, which lies outside the searched range.
        for (physics::BodyId id = 1; id <= 3; ++id)
            if (engine.physics().user(id) == o.id()) return id;
        ADD_FAILURE() << "no body for " << o.name();
        return physics::BodyId{0};
    };
    frames(6);
    EXPECT_LT(ball.position().y, 10.f) << "a dynamic body moves its object";
    EXPECT_LT(doomed.position().y, 10.f);
    paddle.set_position({5, 2, 0});
    frames(1);
    EXPECT_EQ(engine.physics().position(body_of(paddle)), (Vec3{5, 2, 0})) << "a kinematic body takes its target";

    engine.destroy(doomed);
    // The destroy and both changes of type fall between the same two frames: ball goes from
    // dynamic to kinematic and paddle the other way while doomed is on its way out.
    ball.rigidbody()->set_kinematic(true);
    ball.set_position({1, 3, 0});
    paddle.rigidbody()->set_kinematic(false);
    frames(2);
    EXPECT_EQ(ball.position(), (Vec3{1, 3, 0})) << "now kinematic: it stays where its object is";
    EXPECT_EQ(engine.physics().position(body_of(ball)), (Vec3{1, 3, 0}));
    EXPECT_LT(paddle.position().y, 2.f) << "now dynamic: it falls and carries its object";

    // Changing back must make the body lead again: the ball falls from the height of 3 it was
    // given while kinematic, and object and body have to agree exactly.
    ball.rigidbody()->set_kinematic(false);
    frames(2);
    EXPECT_LT(ball.position().y, 3.f);
    EXPECT_EQ(ball.position(), engine.physics().position(body_of(ball)));
}

// The names run from the bottom up, so what is drawn on top comes last.
std::vector<std::string> ui_names(const Engine& engine) {
    std::vector<std::string> out;
    for (const GameObject* o : ui_draw_order(engine)) out.push_back(o->name());
    return out;
}

// No frame runs before the last step, so the order has to be right straight after each call. An
// object without a rectangle is not in it, which is why Label is missing at first.
TEST(UiOrderKept, FollowsEveryChangeThatMovesAnObjectInOrOutOfIt) {
    Engine engine;
    auto& panel = engine.create("Panel");
    panel.set_ui_rect({0, 0, 100, 100});
    auto& label = engine.create("Label");
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Panel"}));
    label.set_ui_rect({0, 0, 10, 10});
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Panel", "Label"})) << "a rectangle given later";
    // A second rectangle on the same object must not list it twice.
    label.set_ui_rect({5, 5, 10, 10});
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Panel", "Label"}));
    label.set_parent(&panel);
    auto& backdrop = engine.create("Backdrop");
    backdrop.set_ui_rect({0, 0, 1280, 720});
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Panel", "Label", "Backdrop"}));
    // Label goes out and comes back with its parent, though only the panel is switched.
    panel.set_active(false);
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Backdrop"}));
    panel.set_active(true);
    engine.keep_across_loads(panel);
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Backdrop", "Panel", "Label"})) << "survivors on top";
    engine.destroy(label);
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Backdrop", "Panel"})) << "gone at once from the UI";
    // The real removal comes with this frame and must leave the order as it already was.
    engine.frame(1.0 / 60);
    EXPECT_EQ(ui_names(engine), (std::vector<std::string>{"Backdrop", "Panel"}));
}

}  // namespace
}  // namespace rf::test
