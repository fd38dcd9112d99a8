// The 3D pass, drawn into an offscreen window from small scenes of the test's own: things
// appear where the game's camera says (screen-right is +x seen from the player's side),
// textures read the right way up, the ball's shadow darkens what is under it, see-through
// materials blend, the figure's arms go up on "isWin", and a window of another shape gets
// the scene letterboxed.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "desktop_test_support.h"
#include "platform/engine/animator.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderable.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_rect.h"
#include "scenes/content/game_meshes.h"
#include "scenes/hall_scenery.h"

namespace rf {
namespace {

using test::Picture;
using test::Rgb;

enum class Shape { Box, Sphere, Paddle };

/// A box (of full extents `size`), a ball (of diameter size.x) or a racket (of diameter size.x
/// and thickness size.z), made as the game's scenes make them.
MeshRenderer& shape(Engine& e, const char* name, Shape kind, Vec3 at, Vec3 size, Color color) {
    auto& o = e.create(name);
    o.set_position(at);
    auto& r = o.add<MeshRenderer>();
    r.mesh = kind == Shape::Box ? content::box_mesh(size) : kind == Shape::Sphere ? content::mesh("sphere")
                                                                                  : content::paddle_mesh(size.x, size.z);
    r.size = kind == Shape::Paddle ? Vec3{1, 1, 1} : kind == Shape::Sphere ? Vec3{1, 1, 1} * size.x : size;
    r.material = std::make_shared<Material>();
    r.material->color = color;
    return r;
}

Vec3 on_screen(Engine& e, Vec3 world) { return e.main_camera()->world_to_screen_point(world, 1280, 720); }

const Rgb kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kYellow{1, 1, 0};

TEST(SceneRender, ThingsAppearWhereTheGameCameraSeesThemWithPlusXOnTheRight) {
    test::ShellFixture f;
    f.load([](Engine& e) {
        test::add_camera(e, {0, 1, -5});
        shape(e, "Right", Shape::Box, {1.5f, 1, 0}, {0.8f, 0.8f, 0.8f}, Color::red());
        shape(e, "Left", Shape::Box, {-1.5f, 1, 0}, {0.8f, 0.8f, 0.8f}, Color::green());
    });
    const Picture p = f.draw();
    const Vec3 right = on_screen(f.engine(), {1.5f, 1, -0.4f});   // the middle of its face toward us
    const Vec3 left = on_screen(f.engine(), {-1.5f, 1, -0.4f});
    EXPECT_GT(right.x, 640);
    EXPECT_LT(left.x, 640);
    EXPECT_TRUE(test::same_hue(p.at(int(right.x), int(right.y)), kRed, 0.95f));
    EXPECT_TRUE(test::same_hue(p.at(int(left.x), int(left.y)), kGreen, 0.95f));
}

TEST(SceneRender, ALogoChildFollowsItsMovingPaddle) {
    // A round green badge (see-through outside its circle) worn on the face of a red racket.
    auto badge = std::make_shared<Texture>("badge", 32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const float dx = float(x) - 15.5f, dy = float(y) - 15.5f;
            badge->set_pixel(x, y, dx * dx + dy * dy < 16 * 16 ? Color::green() : Color{0, 0, 0, 0});
        }
    test::ShellFixture f;
    GameObject* racket = nullptr;
    f.load([&](Engine& e) {
        test::add_camera(e, {0, 1, -4});
        racket = &shape(e, "Racket", Shape::Paddle, {-1, 1, 0}, {0.6f, 0.6f, 0.03f}, Color::red()).object();
        auto& logo = e.create("Logo", racket);
        logo.set_local_position({0, 0, -0.02f});
        auto& look = logo.add<MeshRenderer>();
        look.mesh = content::mesh("box");
        look.size = {0.3f, 0.3f, 0.004f};
        look.material->texture = badge;
    });
    auto green = [](Rgb c) { return test::same_hue(c, kGreen, 0.95f) && c.g > 0.25f; };
    auto centre_of_green = [&](const Picture& p) {
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (green(p.at(x, y))) sx += x, sy += y, ++n;
        return n ? Vec3{float(sx / n), float(sy / n), float(n)} : Vec3{};
    };
    const Vec3 before = centre_of_green(f.draw());
    racket->set_position({1, 1.3f, 0});
    racket->set_rotation(Quat::axis_angle({0, 0, 1}, 0.4f));   // tilted: the logo stays on the face
    f.engine().frame(1.0 / 60);
    const Vec3 after = centre_of_green(f.draw());
    ASSERT_GT(before.z, 300);
    ASSERT_GT(after.z, 300);
    const Vec3 want_before = on_screen(f.engine(), {-1, 1, -0.02f}), want_after = on_screen(f.engine(), {1, 1.3f, -0.02f});
    EXPECT_NEAR(before.x, want_before.x, 6);
    EXPECT_NEAR(before.y, want_before.y, 6);
    EXPECT_NEAR(after.x, want_after.x, 6);
    EXPECT_NEAR(after.y, want_after.y, 6);
    EXPECT_NEAR(after.z, before.z, before.z * 0.15f);   // the whole badge came along
    // Turned away from the camera, the racket hides the logo on its back.
    racket->set_rotation(Quat::axis_angle({0, 1, 0}, 3.14159265f));
    f.engine().frame(1.0 / 60);
    EXPECT_LT(centre_of_green(f.draw()).z, 20);
}

TEST(SceneRender, ATextureReadsUprightOnATopFaceSeenFromThePlayersSide) {
    // Quarters: red top-left, blue top-right, green bottom-left, yellow bottom-right.
    auto tex = std::make_shared<Texture>("quarters", 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            tex->set_pixel(x, y, y < 32 ? (x < 32 ? Color::red() : Color{0, 0, 1, 1}) : (x < 32 ? Color::green() : Color{1, 1, 0, 1}));
    test::ShellFixture f;
    f.load([&](Engine& e) {
        test::add_camera(e, {0, 3, -3}, 45);
        shape(e, "Table", Shape::Box, {0, 0, 0}, {2, 0.2f, 2}, Color::white()).material->texture = tex;
    });
    const Picture p = f.draw();
    struct Case {
        Vec3 point;
        Rgb hue;
    };
    // The far end (+z) is the top of the picture; the player's right (+x) its right.
    for (const Case& c : {Case{{-0.5f, 0.1f, 0.5f}, kRed}, Case{{0.5f, 0.1f, 0.5f}, kBlue}, Case{{-0.5f, 0.1f, -0.5f}, kGreen},
                          Case{{0.5f, 0.1f, -0.5f}, kYellow}}) {
        const Vec3 s = on_screen(f.engine(), c.point);
        EXPECT_TRUE(test::same_hue(p.at(int(s.x), int(s.y)), c.hue, 0.93f)) << c.point.x << ", " << c.point.z;
    }
}

TEST(SceneRender, TheBallsShadowDarkensTheSurfaceBelowItAndFadesWithHeight) {
    auto shadow_depth = [](float ball_height) {
        test::ShellFixture f;
        f.load([&](Engine& e) {
            test::add_camera(e, {0, 2.5f, -3}, 35);
            shape(e, "Floor", Shape::Box, {0, -0.05f, 0}, {8, 0.1f, 8}, Color::white());
            shape(e, "Ball", Shape::Sphere, {0, ball_height, 0}, {0.09f, 0.09f, 0.09f}, Color::white()).casts_shadow = true;
        });
        const Picture p = f.draw();
        const Vec3 under = on_screen(f.engine(), {0, 0, 0.0f});
        const Vec3 aside = on_screen(f.engine(), {0.8f, 0, 0.0f});
        return p.at(int(aside.x), int(aside.y)).luminance() - p.at(int(under.x), int(under.y)).luminance();
    };
    const float low = shadow_depth(0.15f), high = shadow_depth(1.2f);
    EXPECT_GT(low, 0.15f);
    EXPECT_GT(high, 0.02f);
    EXPECT_LT(high, low);
}

TEST(SceneRender, SeeThroughMaterialsBlendWithWhatIsBehind) {
    test::ShellFixture f;
    f.load([](Engine& e) {
        test::add_camera(e, {0, 1, -4});
        shape(e, "Back", Shape::Box, {0, 1, 1}, {2, 2, 0.2f}, Color::red());
        shape(e, "Glass", Shape::Box, {0, 1, 0}, {1, 1, 0.05f}, {0.1f, 0.2f, 1, 0.5f});
    });
    const Picture p = f.draw();
    const Vec3 s = on_screen(f.engine(), {0, 1, 0});
    const Rgb c = p.at(int(s.x), int(s.y));
    EXPECT_GT(c.r, 0.2f);   // the red shows through
    EXPECT_GT(c.b, 0.2f);   // and the glass tints it
}

TEST(SceneRender, TheFiguresArmsGoUpWhenItsWinFlagIsRaised) {
    auto arms_above_head = [](bool win) {
        test::ShellFixture f;
        f.load([](Engine& e) {
            test::add_camera(e, {0, 1, -3.2f});
            auto& fig = e.create("Sitting Disbelief");
            fig.set_rotation(Quat::euler_deg(0, 180, 0));   // facing the camera
            fig.add<Animator>();
            auto& r = fig.add<MeshRenderer>();
            r.mesh = content::mesh("figure");
        });
        f.engine().find("Sitting Disbelief")->get<Animator>()->set_bool("isWin", win);
        Picture p;
        for (int i = 0; i < 40; ++i) {   // the pose blends in over the frames
            f.engine().frame(1.0 / 60);
            p = f.draw();
        }
        // Skin-coloured pixels (the forearms and hands) above the top of the head.
        const Vec3 head_top = on_screen(f.engine(), {0, 1.45f, 0});
        return p.count(0, 0, 1280, int(head_top.y) - 4, [](Rgb c) { return c.r > 0.6f && c.g > 0.4f && c.b > 0.3f && c.r > c.b + 0.15f; });
    };
    EXPECT_EQ(arms_above_head(false), 0);
    EXPECT_GT(arms_above_head(true), 200);
}

TEST(SceneRender, AWindowOfAnotherShapeShowsTheSceneLetterboxed) {
    test::ShellFixture f(960, 720);
    f.load([](Engine& e) {
        test::add_camera(e, {0, 1, -5});
        shape(e, "Wall", Shape::Box, {0, 1, 2}, {40, 40, 0.2f}, Color::white());
    });
    const Picture p = f.draw();
    ASSERT_EQ(p.width, 960);
    ASSERT_EQ(p.height, 720);
    // 16:9 in 960 wide is 540 high: 90 rows of bar above and below.
    EXPECT_LT(p.mean(0, 0, 960, 85).luminance(), 0.01f);
    EXPECT_LT(p.mean(0, 636, 960, 720).luminance(), 0.01f);
    EXPECT_GT(p.mean(0, 100, 960, 620).luminance(), 0.1f);
}

TEST(SceneRender, UnderASolidStripAlongTheTopThePictureIsTheSameAsWithoutIt) {
    // The scene is left undrawn behind the strip: every row the strip leaves must be as it was.
    for (const auto& [width, height, bar] : {std::tuple{1280, 720, 0}, std::tuple{960, 720, 90}, std::tuple{1000, 563, 0}}) {
        test::ShellFixture f(width, height);
        f.load([](Engine& e) {
            test::add_camera(e, {0, 1.5f, -5}, 10);
            shape(e, "Wall", Shape::Box, {0, 1, 3}, {30, 30, 0.2f}, Color::white());
            shape(e, "High", Shape::Sphere, {0, 3.2f, 0}, {1.2f, 1.2f, 1.2f}, Color::red());
        });
        const Picture open = f.draw();
        auto& strip = f.engine().create("Strip");
        strip.set_ui_rect({0, 0, kCanvasWidth, 108});
        strip.add<Image>().color = {0.05f, 0.08f, 0.13f, 1};
        const Picture covered = f.draw();
        const float scale = float(width) / kCanvasWidth;
        const int strip_end = bar + int(std::ceil(108 * scale));
        int differing = 0;
        for (int y = strip_end; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i = (std::size_t(y) * width + x) * 4 + c;
                    differing += open.rgba[i] != covered.rgba[i];
                }
        EXPECT_EQ(differing, 0) << width << " x " << height;
        EXPECT_TRUE(test::same_hue(open.at(width / 2, bar + 10), kRed, 0.9f)) << "the ball shows where the strip goes";
        EXPECT_LT(covered.mean(0, bar, width, strip_end - 1).luminance(), 0.1f) << width << " x " << height;
    }
}

TEST(SceneRender, TheFloorShowsNoGapAroundTheCourtsMatSeenFromLowDown) {
    // The floor's squares under the mat are not drawn; at a slant, from low down, the mat's
    // edge must still hide the hole, so no backdrop shows through the floor.
    for (const float eye_height : {0.25f, 1.2f, 2.6f}) {
        test::ShellFixture f;
        f.load([&](Engine& e) {
            // A room off the floor's centre, so the mat is too.
            test::add_camera(e, {1.5f, eye_height, -6.8f}, eye_height * 6);
            shape(e, "Floor", Shape::Box, {0, -0.1f, 0}, {10.4f, 0.2f, 14.4f}, Color::white());
            shape(e, "WallLeft", Shape::Box, {-5.1f, 1.5f, 0}, {0.2f, 3, 14.4f}, Color::white());
            shape(e, "WallRight", Shape::Box, {3.1f, 1.5f, 0}, {0.2f, 3, 14.4f}, Color::white());
            shape(e, "WallNear", Shape::Box, {-1, 1.5f, -7.1f}, {8, 3, 0.2f}, Color::white());
            shape(e, "WallFar", Shape::Box, {-1, 1.5f, 5.1f}, {8, 3, 0.2f}, Color::white());
            shape(e, "Table", Shape::Box, {-1, 0.75f, -1}, {1.5f, 0.05f, 2.7f}, Color::white());
            e.create("Hall").add<HallScenery>();
        });
        const Picture p = f.draw();
        // Where nothing is drawn the shell's plain backdrop shows (kBackdrop in desktop_shell.cpp).
        const Rgb backdrop{0.055f, 0.07f, 0.11f};
        const int gaps = p.count(0, 300, 1280, 720, [&](Rgb c) {
            return std::fabs(c.r - backdrop.r) + std::fabs(c.g - backdrop.g) + std::fabs(c.b - backdrop.b) < 0.015f;
        });
        EXPECT_EQ(gaps, 0) << "eye at " << eye_height;
    }
}

TEST(SceneRender, ASceneWithoutACameraShowsOnlyItsBackdrop) {
    test::ShellFixture f;
    f.load([](Engine& e) { shape(e, "Box", Shape::Box, {0, 0, 0}, {1, 1, 1}, Color::red()); });
    const Picture p = f.draw();
    EXPECT_LE(p.distinct_colors(), 2u);
}

}  // namespace
}  // namespace rf
