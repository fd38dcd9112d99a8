// The icon: transparent outside the table's rounded corner, the racket's red and the ball's
// orange where they are drawn, the same at every size, and a scalable drawing of the same shapes.
#include <gtest/gtest.h>

#include <string>

#include "scenes/content/app_icon.h"

namespace rf::content {
namespace {

TEST(AppIcon, EverySizeShowsTheRacketAndTheBallOnATransparentGround) {
    for (int size : {48, 64, 128, 256}) {
        const Texture icon = app_icon(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        auto at = [&](float x, float y) { return icon.pixel(int(x * size), int(y * size)); };
        EXPECT_EQ(at(0, 0).a, 0) << size;                        // outside the rounded corner
        const Color racket = at(0.45f, 0.55f), ball = at(0.79f, 0.27f);
        EXPECT_GT(racket.r, 0.75f) << size;
        EXPECT_LT(racket.g, 0.35f) << size;
        EXPECT_GT(ball.r, 0.9f) << size;
        EXPECT_GT(ball.g, 0.4f) << size;
        EXPECT_LT(ball.b, 0.25f) << size;
        EXPECT_EQ(at(0.5f, 0.95f).a, 1) << size;                 // the table reaches the edge
    }
}

TEST(AppIcon, EdgesAreSmoothed) {
    // Along a row through the racket's rim some pixels are partly covered by two colours:
    // a colour between the rim's and the table's shows that edges are averaged.
    const Texture icon = app_icon(48);
    int blended = 0;
    for (int x = 0; x < 48; ++x) {
        const Color c = icon.pixel(x, 21);
        if (c.r > 0.2f && c.r < 0.45f) ++blended;
    }
    EXPECT_GT(blended, 0);
}

TEST(AppIcon, TheScalableDrawingHasEveryShape) {
    const std::string svg = app_icon_svg();
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("viewBox=\"0 0 256 256\""), std::string::npos);
    EXPECT_NE(svg.find("fill=\"#d93a2b\""), std::string::npos);   // the racket's rubber
    EXPECT_NE(svg.find("fill=\"#ff8c1a\""), std::string::npos);   // the ball
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
}  // namespace rf::content
