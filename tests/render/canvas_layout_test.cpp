// The 16:9 canvas in windows of any shape, and the pointer mapped onto it.
#include <gtest/gtest.h>

#include "platform/render/canvas_layout.h"

namespace rf {
namespace {

TEST(CanvasLayout, FitsTheCanvasWithBarsOnTheLongerSide) {
    struct Case {
        float w, h, scale, x, y;
    };
    const Case cases[] = {
        {1280, 720, 1, 0, 0},
        {1920, 1080, 1.5f, 0, 0},
        {640, 360, 0.5f, 0, 0},
        {960, 720, 0.75f, 0, 90},      // 4:3: bars above and below
        {2560, 1080, 1.5f, 320, 0},    // ultra-wide: bars left and right
    };
    for (const Case& c : cases) {
        const CanvasLayout l = CanvasLayout::fit(c.w, c.h);
        EXPECT_FLOAT_EQ(l.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.x, c.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.y, c.y) << c.w << "x" << c.h;
    }
}

TEST(CanvasLayout, MapsWindowPointsOntoTheCanvasAndBack) {
    const CanvasLayout l = CanvasLayout::fit(960, 720);
    float cx, cy, wx, wy;
    l.window_to_canvas(480, 360, cx, cy);
    EXPECT_FLOAT_EQ(cx, 640);
    EXPECT_FLOAT_EQ(cy, 360);
    l.canvas_to_window(1280, 720, wx, wy);
    EXPECT_FLOAT_EQ(wx, 960);
    EXPECT_FLOAT_EQ(wy, 630);
    // A drag that leaves the canvas (into the bars, or out of the window) stays on its edge.
    l.window_to_canvas(-50, 20, cx, cy);
    EXPECT_FLOAT_EQ(cx, 0);
    EXPECT_FLOAT_EQ(cy, 0);
    l.window_to_canvas(5000, 5000, cx, cy);
    EXPECT_LE(cx, 1280);
    EXPECT_LE(cy, 720);
}

TEST(CanvasLayout, ADegenerateWindowStillGivesAUsableScale) {
    const CanvasLayout l = CanvasLayout::fit(0, 0);
    EXPECT_GT(l.scale, 0);
    float cx, cy;
    l.window_to_canvas(0, 0, cx, cy);
    EXPECT_GE(cx, 0);
    EXPECT_GE(cy, 0);
}

}  // namespace
}  // namespace rf
