// The play loop one frame at a time, as a desktop loop or a browser's animation frame calls
// it: each step draws a frame, and the step that ends the game says so.
#include <gtest/gtest.h>

#include "app/desktop/play_session.h"
#include "desktop_test_support.h"
#include "platform/engine/engine.h"

namespace rf {
namespace {

struct StepCase {
    const char* name;
    int frame_limit;          // --frames
    int quit_after;           // the game asks to quit after this many steps (0: never)
    int steps_that_go_on;     // steps that return true before the first false
};

class PlaySessionSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(PlaySessionSteps, TheStepThatEndsTheGameSaysSo) {
    const StepCase& c = GetParam();
    test::use_offscreen_video();
    test::TempFolder data;
    RunOptions options;
    options.data_dir = data.path().string();
    options.offline = true;
    options.frames = c.frame_limit;
    options.first_scene = 1;
    int code = -1;
    auto session = PlaySession::start(options, code);
    ASSERT_TRUE(session) << "exit code " << code;
    EXPECT_EQ(code, 0);
    const long long frames_before = session->game().engine().frame_count();
    int going_on = 0;
    for (int step = 1; step <= 20; ++step) {
        if (c.quit_after > 0 && step > c.quit_after) session->game().engine().app().quit_requested = true;
        if (!session->step(1.0 / 60)) break;
        ++going_on;
    }
    EXPECT_EQ(going_on, c.steps_that_go_on);
    // Every step ran one frame of the game, the last one too unless the game had quit.
    EXPECT_GE(session->game().engine().frame_count() - frames_before, going_on);
    EXPECT_EQ(session->finish(7), 7);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaySessionSteps,
                         ::testing::Values(StepCase{"frame_limit", 3, 0, 2}, StepCase{"one_frame", 1, 0, 0},
                                           StepCase{"game_quits", 0, 4, 4}, StepCase{"quit_before_limit", 10, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf
