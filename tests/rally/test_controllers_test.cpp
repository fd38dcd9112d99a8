// The two development controllers: a bench that raises one of four hit animations for 0.6 s on
// the keys A to D, and a component that writes "Result:9" when it starts. Builds for players
// leave both out of the scene.
#include "match_fixture.h"
#include "platform/engine/animator.h"
#include "rally/PlayerControllertest.h"
#include "rally/testing.h"

namespace rf::test {
namespace {

// The options are set before start_match() because the scene is built from them. Tests then press
// keys through the engine's input, run frames, and read back both the animator's flags and the
// bench's timer fields.
class TestControllers : public MatchTest {
protected:
    void SetUp() override {
        MatchTest::SetUp();
        options.development_tools = true;
        start_match();
    }
    PlayerControllertest& bench() const { return *engine.find_component<PlayerControllertest>(); }
    Animator& animator() const { return *bench().object().get<Animator>(); }
    void tap(const std::string& key) { engine.input().press_key(key); }
    void release(const std::string& key) { engine.input().release_key(key); }
};

TEST_F(TestControllers, EachKeyRaisesItsFlagForSixTenthsOfASecond) {
    const std::pair<const char*, const char*> keys[] = {
        {"A", "HitRight"}, {"B", "HitLeft"}, {"C", "HitHighRight"}, {"D", "HitHighLeft"}};
    // One bench serves all four passes, so each pass waits for the timer to stop before the next
    // key is pressed; a key pressed earlier would be ignored.
    for (const auto& [key, flag] : keys) {
        tap(key);
        frames(1);
        release(key);
        EXPECT_TRUE(animator().get_bool(flag)) << key;
        EXPECT_TRUE(bench().startTimer);
        play_until([&] { return !bench().startTimer; }, 1);
        EXPECT_FALSE(animator().get_bool(flag)) << key;
        // The timer advances in whole frames, so it can end a little past 0.6. With frames of
        // 0.025 s, one frame too many gives 0.625, still within the 0.03 allowed.
        EXPECT_NEAR(bench().currentTime, 0.6, 0.03);
    }
}

TEST_F(TestControllers, KeysAreNotReadWhileAFlagIsTimed) {
    tap("A");
    frames(1);
    release("A");
    tap("B");
    frames(1);
    release("B");
    // B arrives one frame into A's 0.6 s, so it neither raises its own flag nor replaces the one
    // being timed.
    EXPECT_FALSE(animator().get_bool("HitLeft"));
    EXPECT_EQ(bench().targetParameter, "HitRight");
}

TEST_F(TestControllers, TwoKeysInOneFrameRaiseBothAndLowerOnlyTheLater) {
    tap("A");
    tap("C");
    frames(1);
    release("A");
    release("C");
    // Both presses are read in the same frame, but targetParameter holds a single name. C's flag
    // is the one lowered when the time is up, and HitRight stays raised.
    EXPECT_TRUE(animator().get_bool("HitRight"));
    EXPECT_TRUE(animator().get_bool("HitHighRight"));
    play_until([&] { return !bench().startTimer; }, 1);
    EXPECT_TRUE(animator().get_bool("HitRight"));
    EXPECT_FALSE(animator().get_bool("HitHighRight"));
}

TEST_F(TestControllers, TestingWritesItsResultWhenItStarts) {
    auto* t = engine.find_component<rally::testing>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->h, 9);
    bool found = false;
    // SetUp has already started the scene, so the line is looked for in what was logged up to now.
    for (const auto& line : log_take())
        if (line.text == "Result:9" && !line.error) found = true;
    EXPECT_TRUE(found);
}

// This stands outside the fixture, whose SetUp turns the development tools on.
TEST(PlayersBuild, LeavesTheTestControllersOut) {
    Engine engine;
    log_set_echo(false);
    LevelManager::InstructionCounter = 1;
    MatchSceneOptions options;
    options.development_tools = false;
    // The builder captures options by reference, so they must outlive the scene load that runs it.
    engine.register_scene({2, "Rallyfield", {}, [&](Engine& e) { build_match_scene(e, options); }});
    engine.load_scene_now(2);
    engine.frame(1.0 / 60);
    EXPECT_EQ(engine.find_component<PlayerControllertest>(), nullptr);
    EXPECT_EQ(engine.find_component<rally::testing>(), nullptr);
    EXPECT_FALSE(engine.find_component<Camera_Follow>()->reloadOnR);
}

}  // namespace
}  // namespace rf::test
