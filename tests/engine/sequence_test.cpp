/*
 * Runs coroutines on a component one engine frame at a time and checks when they resume, when they
 * stop and when their frames are freed. Each test adds a Host to its own engine and starts a
 * coroutine on it; most coroutines report back through the host's fields, which the test reads
 * after stepping frames. A step is a sixtieth of a second, so 60 frames make one second of game
 * time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/probe.h"

namespace rf::test {
namespace {

struct Host : Component {
    int steps = 0;
    bool flag = false;
    int destroyed_frames = 0;
    std::vector<long long> frames_seen;
};

/// Sets a flag when the coroutine frame is freed.
struct Sentinel {
    bool* freed;
    ~Sentinel() { *freed = true; }
};

// Never returns, so it ends only with its host. A zero wait must still give up the rest of the
// frame: if it went on at once, this loop would never hand control back.
Sequence zero_waits(Host& h) {
    for (;;) {
        co_await wait_seconds(0);
        h.frames_seen.push_back(h.engine().frame_count());
    }
}

TEST(Sequences, AreResumedAtMostOncePerFrame) {
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    h.start_sequence(zero_waits(h));
    f.frames(5);
    // Starting records nothing, as the body stops at its wait first. The first frame, numbered 0,
    // makes the first entry.
    EXPECT_EQ(h.frames_seen, (std::vector<long long>{0, 1, 2, 3, 4}));
}

TEST(Sequences, RunAtOnceUpToTheirFirstWait) {
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    // The host is a parameter and not a capture: parameters are copied into the coroutine frame,
    // while captures would live in a temporary lambda that is gone after this statement.
    h.start_sequence([](Host& host) -> Sequence {
        ++host.steps;
        co_await wait_seconds(1);
        ++host.steps;
    }(h));
    EXPECT_EQ(h.steps, 1);
    // 59 frames are about 0.983 s, just short of the wait; the sixtieth completes it.
    f.frames(59);
    EXPECT_EQ(h.steps, 1);
    f.frames(1);
    EXPECT_EQ(h.steps, 2);
    EXPECT_EQ(h.running_sequences(), 0u);
}

TEST(Sequences, WaitUntilTestsItsConditionEachFrame) {
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    h.start_sequence([](Host& host) -> Sequence {
        co_await wait_until([&host] { return host.flag; });
        ++host.steps;
    }(h));
    f.frames(10);
    EXPECT_EQ(h.steps, 0);
    h.flag = true;
    f.frames(1);
    EXPECT_EQ(h.steps, 1);
}

TEST(Sequences, StartedByNameWithAnArgument) {
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    h.expose_sequence("Count", [&h](const MessageArg& arg) -> Sequence {
        // The outer lambda is a plain function; the inner one is the coroutine. The integer is
        // unpacked before the coroutine starts, so nothing refers to arg after the first wait.
        return [](Host& host, int n) -> Sequence {
            co_await next_frame();
            host.steps += n;
        }(h, arg.as_int());
    });
    EXPECT_TRUE(h.start_sequence("Count", 7));
    EXPECT_FALSE(h.start_sequence("Nope"));
    f.frames(2);
    EXPECT_EQ(h.steps, 7);
}

TEST(Sequences, DieWithTheirComponent) {
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    bool freed = false;
    h.start_sequence([](bool* flag) -> Sequence {
        // Lives in the coroutine frame, suspended at a wait that two frames cannot complete, so
        // only destroying the frame can set the flag.
        Sentinel s{flag};
        co_await wait_seconds(100);
    }(&freed));
    f.frames(1);
    EXPECT_FALSE(freed);
    f.engine.destroy(h.object());
    f.frames(1);
    EXPECT_TRUE(freed);
}

TEST(Sequences, AConditionThatOwnsItsDataIsFreedOnceWhenTheSequenceDies) {
    // The shape of a scene load waited on by a sequence that the new scene then destroys.
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    auto load = std::make_shared<int>(0);
    h.start_sequence([](std::shared_ptr<int> state) -> Sequence {
        // The parameter and this closure each own a share of the data. The count returns to 1, the
        // test's own share, only if every copy is released.
        std::function<bool()> loaded = [state] { return *state > 0; };
        co_await wait_until(loaded);
    }(load));
    f.frames(2);
    EXPECT_GT(load.use_count(), 1);
    f.engine.destroy(h.object());
    f.frames(1);
    EXPECT_EQ(load.use_count(), 1);
}

TEST(Sequences, StoppingAllFromInsideASequenceIsSafe) {
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    h.start_sequence([](Host& host) -> Sequence {
        co_await next_frame();
        // The body goes on to its next wait after this call, so its frame has to outlive the stop;
        // steps reaches 1 and no further.
        host.stop_all_sequences();
        ++host.steps;
        co_await next_frame();
        ++host.steps;   // never reached
    }(h));
    f.frames(4);
    EXPECT_EQ(h.steps, 1);
    EXPECT_EQ(h.running_sequences(), 0u);
}

TEST(Sequences, FrozenAtTimeScaleZero) {
    EngineFixture f;
    auto& h = f.engine.create("host").add<Host>();
    h.start_sequence([](Host& host) -> Sequence {
        co_await wait_seconds(0.5);
        ++host.steps;
    }(h));
    f.engine.set_time_scale(0);
    f.frames(120);
    EXPECT_EQ(h.steps, 0);
    f.engine.set_time_scale(1);
    f.frames(30);
    EXPECT_EQ(h.steps, 1);
}

}  // namespace
}  // namespace rf::test
