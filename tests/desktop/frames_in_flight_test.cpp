// The game never runs more than a couple of frames ahead of the GL driver, however fast it
// hands frames over: a swap that shows nothing (the offscreen driver) does not hold it back.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/gl/frames_in_flight.h"
#include "app/gl/gl_api.h"
#include "desktop_test_support.h"

namespace rf {
namespace {

class FramesInFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fixture.shell().ok()) << fixture.shell().error();
        fixture.shell().window().make_current();
    }
    // A full-window clear and a read of nothing: work enough for the driver to queue.
    static void draw_something(float shade) {
        glClearColor(shade, shade, shade, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    test::ShellFixture fixture;
};

TEST_F(FramesInFlightTest, NoMoreThanTheLimitStayUnfinished) {
    for (std::size_t limit : {0u, 1u, 2u, 3u}) {
        FramesInFlight frames(limit);
        for (int i = 0; i < 12; ++i) {
            draw_something(float(i % 4) / 4);
            frames.frame_submitted();
            EXPECT_LE(frames.unfinished(), limit) << "limit " << limit << ", frame " << i;
        }
    }
}

TEST_F(FramesInFlightTest, TheShellMarksEveryFrameItPresentsAndKeepsTwoAtMost) {
    fixture.load([](Engine& e) { test::add_camera(e, {0, 1.5f, -4}, 10); });
    DesktopShell& shell = fixture.shell();
    for (int i = 1; i <= 100; ++i) {
        fixture.engine().frame(1.0 / 60);
        shell.render(fixture.engine());
        shell.present();
        ASSERT_EQ(shell.unfinished_frames(), std::min<std::size_t>(std::size_t(i), 2)) << "frame " << i;
    }
}

}  // namespace
}  // namespace rf
