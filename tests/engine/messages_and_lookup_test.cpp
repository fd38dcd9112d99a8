/*
 * Covers two ways to reach things by text: messages sent to an object's components, and lookups by
 * name, path or tag. A component answers the names it has exposed, and a send returns whether any
 * did. Lookups with find and find_with_tag pass over inactive objects, while find_any sees them
 * too.
 */
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "platform/base/log.h"

namespace rf::test {
namespace {

struct Messages : ::testing::Test, EngineFixture {
};

TEST_F(Messages, ReachEveryComponentThatAnswers) {
    auto& o = engine.create("target");
    o.add<Probe>(journal, "a");
    o.add<Probe>(journal, "b");
    EXPECT_TRUE(engine.send_message(o, "Ping", 3));
    // No frame has run: a message is delivered inside the call, in the order the components were
    // added, even to ones that have not started.
    EXPECT_EQ(journal, (Journal{"a:awake", "b:awake", "a:Ping 3", "b:Ping 3"}));
}

TEST_F(Messages, WithoutAReceiverLogAnErrorAndChangeNothing) {
    auto& o = engine.create("lonely");
    o.add<Probe>(journal, "p");
    journal.clear();
    // Empties the log first, so that the single line counted below can come only from this send.
    log_take();
    EXPECT_FALSE(engine.send_message(o, "Serve", &o));
    EXPECT_TRUE(journal.empty());
    auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_NE(lines[0].text.find("Serve"), std::string::npos);
    EXPECT_NE(lines[0].text.find("lonely"), std::string::npos);
}

TEST_F(Messages, CarryNothingAnIntOrAnObject) {
    struct Catcher : Component {
        // Each send overwrites it, so it has to be checked before the next one.
        MessageArg last;
        Catcher() { expose("Take", [this](const MessageArg& a) { last = a; }); }
    };
    auto& o = engine.create("catcher");
    auto& c = o.add<Catcher>();
    engine.send_message(o, "Take");
    EXPECT_TRUE(c.last.empty());
    engine.send_message(o, "Take", 42);
    EXPECT_EQ(c.last.as_int(), 42);
    // Asking an argument for the kind it does not carry gives null here, so a receiver can test
    // for an object.
    EXPECT_EQ(c.last.as_object(), nullptr);
    engine.send_message(o, "Take", &o);
    EXPECT_EQ(c.last.as_object(), &o);
}

TEST(Lookup, SkipsInactiveObjectsAndTheirChildren) {
    Engine engine;
    auto& panel = engine.create("Panel");
    auto& button = engine.create("Close", &panel);
    button.set_tag("UiButton");
    panel.set_active(false);
    EXPECT_EQ(engine.find("Close"), nullptr);
    EXPECT_EQ(engine.find_with_tag("UiButton"), nullptr);
    EXPECT_EQ(engine.find_any("Panel/Close"), &button);
    panel.set_active(true);
    EXPECT_EQ(engine.find("Panel/Close"), &button);
    EXPECT_EQ(engine.find_with_tag("UiButton"), &button);
}

TEST(Lookup, PathsNameEachParent) {
    Engine engine;
    auto& a = engine.create("A");
    auto& b1 = engine.create("B", &a);
    auto& c1 = engine.create("C", &b1);
    auto& other = engine.create("Other");
    auto& c2 = engine.create("C", &other);
    EXPECT_EQ(engine.find("Other/C"), &c2);
    EXPECT_EQ(engine.find("A/B/C"), &c1);
    // A path may begin below the root but may not skip a level: B/C finds c1, while A/C finds
    // nothing because B lies between them.
    EXPECT_EQ(engine.find("B/C"), &c1);
    EXPECT_EQ(engine.find("A/C"), nullptr);
    EXPECT_EQ(c1.path(), "A/B/C");
}

TEST(Lookup, FirstComponentInChildrenIsDepthFirst) {
    Engine engine;
    struct Mark : Component {
        int id = 0;
    };
    auto& root = engine.create("root");
    auto& first = engine.create("first", &root);
    // This mark is two levels down and the other only one, so a search level by level would return
    // 2 instead of 1.
    engine.create("deep", &first).add<Mark>().id = 1;
    engine.create("second", &root).add<Mark>().id = 2;
    EXPECT_EQ(root.get_in_children<Mark>()->id, 1);
}

}  // namespace
}  // namespace rf::test
