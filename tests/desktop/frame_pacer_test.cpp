// The frame cap's step: never more than a tenth of a second, so a stalled window does not
// turn into one huge step of the game.
#include <gtest/gtest.h>

#include <thread>

#include "app/desktop/frame_pacer.h"

namespace rf {
namespace {

TEST(FramePacer, TheFirstStepIsOneFrame) {
    FramePacer pacer(30);
    EXPECT_DOUBLE_EQ(pacer.wait(), 1.0 / 30);
}

TEST(FramePacer, AStallIsCutToATenthOfASecond) {
    FramePacer pacer(60);
    pacer.wait();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_DOUBLE_EQ(pacer.wait(), 0.1);
}

TEST(FramePacer, TheDefaultRateIsSixty) {
    EXPECT_EQ(FramePacer(-1).rate(), 60);
    EXPECT_EQ(FramePacer(0).rate(), 60);
    FramePacer pacer(60);
    pacer.set_rate(30);
    EXPECT_EQ(pacer.rate(), 30);
}

TEST(FramePacer, WaitsUntilTheNextFramesDeadline) {
    FramePacer pacer(20);
    pacer.wait();
    const auto deadline = pacer.deadline();
    pacer.wait();
    EXPECT_GE(FramePacer::Clock::now(), deadline);
}

}  // namespace
}  // namespace rf
