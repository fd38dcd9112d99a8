// The loading label's dots: one change every 0.3 s of game time, standing still at scale 0.
#include <gtest/gtest.h>

#include "match/loadingAnimation.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace rf::test {
namespace {

// Puts a text and the animation on one object in an otherwise empty engine, then steps whole
// frames and compares the label with the expected dots. Game time comes only from those frames, so
// the results do not depend on the real clock.
struct LoadingDots : ::testing::Test {
    Engine engine;
    Text* label = nullptr;
    void SetUp() override {
        auto& o = engine.create("Loading");
        label = &o.add<Text>();
        o.add<loadingAnimation>().Loading_text = "Please wait";
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame: 0.3 s gives 18.5, cut to 18 frames.
        for (int i = 0; i < int(s * 60 + 0.5); ++i) engine.frame(1.0 / 60.0);
    }
};

TEST_F(LoadingDots, CycleThroughOneToFourDotsAndNone) {
    engine.frame(1.0 / 60.0);
    std::vector<std::string> seen{label->text};
    // Ten steps after the first text give eleven texts, two full cycles and the start of a third.
    for (int i = 0; i < 10; ++i) {
        seconds(0.3);
        seen.push_back(label->text);
    }
    const std::vector<std::string> expected = {"Please wait.", "Please wait..", "Please wait...", "Please wait....",
                                               "Please wait",  "Please wait.",  "Please wait..",  "Please wait...",
                                               "Please wait....", "Please wait", "Please wait."};
    EXPECT_EQ(seen, expected);
}

TEST_F(LoadingDots, StandStillWhileTheGameIsHeld) {
    engine.set_time_scale(0);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(label->text, "Please wait.");   // the first change runs at once
    seconds(3);
    EXPECT_EQ(label->text, "Please wait.");
}

}  // namespace
}  // namespace rf::test
