// A panel's soft shadow: its darkness falls off with the distance from the panel, it lies a
// little below the panel, a solid panel hides it and a see-through one shows it, and drawn as
// one picture it shades each pixel around the panel about once.
#include <gtest/gtest.h>

#include <cmath>

// Counting the samples that pass is desktop GL's (the game's back end keeps to OpenGL ES 3.0).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "platform/render/panel_shadow.h"
#include "desktop_test_support.h"
#include "platform/engine/ui.h"

namespace rf {
namespace {

using test::Picture;

// Every plate over each other: what the shadow is under the panel itself.
float full_stack() {
    float clear = 1;
    for (int i = 1; i <= PanelShadow::kLayers; ++i)
        clear *= 1 - PanelShadow::kDarkest * float(PanelShadow::kLayers + 1 - i) / float(PanelShadow::kLayers);
    return 1 - clear;
}

TEST(PanelShadowPicture, DarkestUnderThePanelAndClearBeyondItsReach) {
    struct Case {
        float radius, scale;
    };
    for (const Case c : {Case{0, 1}, Case{20, 1}, Case{24, 1.5f}, Case{6, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << " scale " << c.scale);
        EXPECT_NEAR(PanelShadow::opacity(0, c.radius, c.scale), full_stack(), 1e-5f);
        EXPECT_NEAR(PanelShadow::opacity(c.radius - 0.5f, c.radius, c.scale), full_stack(), 1e-5f);
        EXPECT_EQ(PanelShadow::opacity(c.radius + PanelShadow::reach(c.scale) + 0.5f, c.radius, c.scale), 0.f);
        float before = 1;
        for (float d = 0; d < c.radius + PanelShadow::reach(c.scale) + 2; d += 0.25f) {
            const float a = PanelShadow::opacity(d, c.radius, c.scale);
            EXPECT_LE(a, before) << "at " << d;
            before = a;
        }
    }
}

TEST(PanelShadowPicture, TheCornerHoldsTheFalloffAroundItsCentre) {
    const float radius = 12, scale = 1;
    const int size = 32;
    const Texture t = PanelShadow::corner(radius, scale, size);
    ASSERT_EQ(t.width, size);
    auto alpha = [&](int x, int y) { return t.rgba[(std::size_t(y) * size + x) * 4 + 3]; };
    const float texel = (radius + PanelShadow::reach(scale) + 1) / float(size);
    for (int i : {0, 8, 20, 31}) {
        const float d = std::hypot(float(size - i) - 0.5f, float(size - i) - 0.5f) * texel;
        EXPECT_NEAR(alpha(i, i) / 255.f, PanelShadow::opacity(d, radius, scale), 1.f / 255) << "texel " << i;
        EXPECT_EQ(t.rgba[(std::size_t(i) * size + i) * 4], 0);   // black
    }
    EXPECT_EQ(alpha(0, 0), 0);                                   // the far corner is clear
    EXPECT_EQ(alpha(size - 1, 0), alpha(0, size - 1));          // round, the same both ways
}

/// A white canvas with one shadowed panel (400 x 200 at 440, 200, corners of 20) on it.
class PanelShadowDrawn : public ::testing::Test {
protected:
    static constexpr float kX = 440, kY = 200, kW = 400, kH = 200;
    void show(Color panel, bool shadow) {
        f.load([&](Engine& e) {
            auto& back = e.create("Back");
            back.set_ui_rect({0, 0, 1280, 720});
            back.add<Image>().color = {1, 1, 1, 1};
            auto& o = e.create("Panel");
            o.set_ui_rect({kX, kY, kW, kH});
            auto& image = o.add<Image>();
            image.color = panel;
            image.corner_radius = 20;
            image.shadow = shadow;
        });
    }
    test::ShellFixture f;
};

TEST_F(PanelShadowDrawn, FallsBelowAndAroundThePanelAndFadesOut) {
    show({0.2f, 0.3f, 0.6f, 1}, true);
    const Picture p = f.draw();
    const int below = int(kY + kH), mid_x = int(kX + kW / 2), mid_y = int(kY + kH / 2);
    // Darker just under the panel than further down, and the white untouched past its reach.
    EXPECT_LT(p.at(mid_x, below + 2).r, 0.85f);
    EXPECT_LT(p.at(mid_x, below + 2).r, p.at(mid_x, below + 20).r);
    EXPECT_GT(p.at(mid_x, below + 30).r, 0.99f);
    // It lies lower than the panel: the band above the panel is thinner than the one below.
    EXPECT_GT(p.at(mid_x, int(kY) - 12).r, 0.99f);
    EXPECT_LT(p.at(mid_x, int(kY) - 4).r, 0.99f);
    // Beside the panel and round its corners.
    EXPECT_LT(p.at(int(kX) - 3, mid_y).r, 0.9f);
    EXPECT_GT(p.at(int(kX) - 22, mid_y).r, 0.99f);
    EXPECT_LT(p.at(int(kX + kW) + 2, below + 6).r, 0.95f);
    EXPECT_GT(p.at(int(kX + kW) + 20, below + 26).r, 0.99f);
}

TEST_F(PanelShadowDrawn, ASolidPanelHidesItAndASeeThroughOneShowsIt) {
    struct Case {
        float alpha;
        bool shows_through;
    };
    for (const Case c : {Case{1, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << "panel alpha " << c.alpha);
        const int mid_x = int(kX + kW / 2), mid_y = int(kY + kH / 2);
        show({0.2f, 0.3f, 0.6f, c.alpha}, false);
        const test::Rgb plain = f.draw().mean(mid_x - 50, mid_y - 50, mid_x + 50, mid_y + 50);
        show({0.2f, 0.3f, 0.6f, c.alpha}, true);
        const test::Rgb shadowed = f.draw().mean(mid_x - 50, mid_y - 50, mid_x + 50, mid_y + 50);
        if (c.shows_through) EXPECT_LT(shadowed.luminance(), plain.luminance() - 0.03f);
        else EXPECT_NEAR(shadowed.luminance(), plain.luminance(), 1e-4f);
    }
}

TEST_F(PanelShadowDrawn, ShadesEachPixelAroundThePanelAboutOnce) {
    show({0.2f, 0.3f, 0.6f, 1}, true);
    f.draw();
    GLuint query = 0;
    glGenQueries(1, &query);
    glBeginQuery(GL_SAMPLES_PASSED, query);
    f.shell().render(f.engine());
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples);
    glDeleteQueries(1, &query);
    f.shell().present();
    // The panel and the band around it once (the white plate over the whole canvas is the colour
    // the frame is cleared to): the shadow reaches 18 pixels out and lies 8 lower, so its box
    // is 36 wider and 44 taller than the panel.
    const double rim = (kW + 36) * (kH + 44) - kW * kH;
    EXPECT_LT(double(samples), kW * kH + 1.3 * rim);
    EXPECT_GT(double(samples), kW * kH);
}

}  // namespace
}  // namespace rf
