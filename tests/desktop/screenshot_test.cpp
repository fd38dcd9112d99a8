// The game executable draws its scenes to PNG with --screenshot FILE --frames N (through SDL's
// offscreen driver): the match shows its table in the table's colours where the table stands
// and the score drawn in its place; level selection shows its buttons, the locked ones dimmed;
// a picked level shows the loading screen with its progress bar filling.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "desktop_test_support.h"
#include "game_replay.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderable.h"
#include "platform/engine/ui.h"
#include "scenes/match_scene_tuning.h"

namespace rf {
namespace {

using test::Picture;
using test::Rgb;

constexpr const char* kEnvironment = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
// Past the two panels that cover the table at the first match of a run.
constexpr const char* kIntoTheMatch =
    "frames 2\n"
    "click Instructions/GotIt\n"
    "click GameTutorial/Step1/OK\n"
    "frames 30\n";

std::optional<Picture> shoot(const test::TempFolder& dir, const std::string& arguments, const std::string& script = {}) {
    std::string args = "--data '" + (dir.path() / "data").string() + "' --screenshot '" + (dir.path() / "shot.png").string() + "' " + arguments;
    if (!script.empty()) {
        const auto file = dir.path() / "script.txt";
        std::ofstream(file) << script;
        args += " --window --script '" + file.string() + "'";
    }
    const auto run = test::run_game(args, kEnvironment);
    EXPECT_EQ(run.exit_code, 0) << run.output;
    return test::load_png(dir.path() / "shot.png");
}

/// Whether an active UI picture covers canvas point (x, y).
bool under_ui(Engine& e, float x, float y) {
    for (GameObject* o : e.objects())
        if (o->active_in_hierarchy() && o->ui_rect() && o->get<Image>() && o->ui_rect()->contains(x, y)) return true;
    return false;
}

Rgb to_rgb(Color c) { return {c.r, c.g, c.b}; }

/// The colour a box's top face has at world point `p` before lighting: material times texture.
Rgb top_face_colour(const GameObject& box, Vec3 p) {
    const auto* r = box.get<MeshRenderer>();
    Color c = r->material->color;
    if (const auto& tex = r->material->texture) {
        const Vec3 local = p - box.position();
        const float u = local.x / r->size.x + 0.5f, v = 0.5f - local.z / r->size.z;
        const Color t = tex->pixel(int(u * float(tex->width)), int(v * float(tex->height)));
        c = {c.r * t.r, c.g * t.g, c.b * t.b, 1};
    }
    return to_rgb(c);
}

/// Whether the player's racket (its face, or the handle below it) stands between the eye and
/// `world`: the racket waits beside the ball, over one side of the player's half.
bool behind_the_racket(const Engine& e, Vec3 world) {
    const GameObject* racket = e.find("UserBat");
    const Vec3 eye = e.main_camera()->object().position();
    if (!racket || world.z <= racket->position().z) return false;
    const float t = (racket->position().z - eye.z) / (world.z - eye.z);
    const Vec3 crossing = eye + (world - eye) * t - racket->position();
    const Vec3 half = match_tuning::user_paddle.half_extents;
    return std::fabs(crossing.x) < half.x && crossing.y < half.y && crossing.y > -3 * half.y;
}

TEST(Screenshot, TheMatchShowsItsTableWhereItStands) {
    test::TempFolder dir;
    const auto picture = shoot(dir, "--scene 2", kIntoTheMatch);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 1280);
    ASSERT_EQ(picture->height, 720);
    EXPECT_GT(picture->distinct_colors(), 2000u);

    auto replay = test::replay(2, kIntoTheMatch);
    ASSERT_TRUE(replay);
    Engine& e = replay->engine();
    const Camera* camera = e.main_camera();
    ASSERT_TRUE(camera);
    int checked = 0;
    for (const char* half : {"UserSideTable", "AiSideTable"}) {
        const GameObject* table = e.find(half);
        ASSERT_TRUE(table);
        const auto* r = table->get<MeshRenderer>();
        ASSERT_TRUE(r);
        const float top = table->position().y + r->size.y / 2;
        // Halfway between the centre line and the sides, in the middle of the half.
        for (float x : {-0.5f, 0.5f}) {
            const Vec3 world{table->position().x + x * r->size.x / 2, top, table->position().z};
            const Vec3 s = camera->world_to_screen_point(world, 1280, 720);
            if (s.z <= 0 || under_ui(e, s.x, s.y) || behind_the_racket(e, world)) continue;
            const Rgb seen = picture->mean(int(s.x) - 2, int(s.y) - 2, int(s.x) + 3, int(s.y) + 3);
            const Rgb base = top_face_colour(*table, world);
            EXPECT_TRUE(test::same_hue(seen, base, 0.95f))
                << half << " at " << s.x << "," << s.y << ": saw " << seen.r << " " << seen.g << " " << seen.b << ", base "
                << base.r << " " << base.g << " " << base.b;
            ++checked;
        }
    }
    EXPECT_GE(checked, 3);
}

TEST(Screenshot, TheMatchDrawsTheScoreInItsPlace) {
    // The same moment twice, once with the score at 0 - 0 and once at 7 - 4: the pictures
    // differ in both scores' rectangles, so the scores are drawn there.
    std::string scored = kIntoTheMatch;
    for (int i = 0; i < 7; ++i) scored += "send UserBat AddPoint\n";
    for (int i = 0; i < 4; ++i) scored += "send AiBat AddPoint\n";
    test::TempFolder plain_dir, scored_dir;
    const auto plain = shoot(plain_dir, "--scene 2", std::string(kIntoTheMatch) + "frames 1\n");
    const auto with_points = shoot(scored_dir, "--scene 2", scored + "frames 1\n");
    ASSERT_TRUE(plain && with_points);
    auto replay = test::replay(2, scored + "frames 1\n");
    ASSERT_TRUE(replay);
    for (const auto& [name, shown] : {std::pair{"UserScore", "7"}, std::pair{"AiScore", "4"}}) {
        const GameObject* score = replay->engine().find(name);
        ASSERT_TRUE(score && score->ui_rect() && score->get<Text>());
        EXPECT_EQ(score->get<Text>()->text, shown);
        const UiRect r = *score->ui_rect();
        int changed = 0;
        for (int y = int(r.y); y < int(r.y + r.height); ++y)
            for (int x = int(r.x); x < int(r.x + r.width); ++x) {
                const Rgb a = plain->at(x, y), b = with_points->at(x, y);
                changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.3f;
            }
        EXPECT_GT(changed, 40) << name;
    }
}

TEST(Screenshot, LevelSelectionShowsItsButtonsWithTheLockedOnesDimmed) {
    test::TempFolder dir;
    const auto picture = shoot(dir, "--scene 1 --frames 10");
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->distinct_colors(), 50u);
    auto replay = test::replay(1, "frames 10\n");
    ASSERT_TRUE(replay);
    Engine& e = replay->engine();
    auto face = [&](const char* name, Rgb& drawn, Rgb& painted) {
        const GameObject* o = e.find(name);
        ASSERT_TRUE(o && o->ui_rect() && o->get<Image>());
        const UiRect r = *o->ui_rect();
        // A strip along the top of the button, clear of its number.
        drawn = picture->mean(int(r.x + 6), int(r.y + 4), int(r.x + r.width - 6), int(r.y + 20));
        painted = to_rgb(o->get<Image>()->color);
    };
    Rgb open_drawn, open_painted, locked_drawn, locked_painted;
    face("Level1", open_drawn, open_painted);
    face("Level2", locked_drawn, locked_painted);
    ASSERT_TRUE(e.find("Level1")->get<Button>()->interactable);
    ASSERT_FALSE(e.find("Level2")->get<Button>()->interactable);
    EXPECT_TRUE(test::same_hue(open_drawn, open_painted, 0.99f));
    EXPECT_NEAR(open_drawn.luminance(), open_painted.luminance(), 0.03f);
    EXPECT_LT(locked_drawn.luminance(), locked_painted.luminance() - 0.03f);

    const GameObject* title = e.find("Title");
    ASSERT_TRUE(title && title->get<Text>());
    const Rgb gold = to_rgb(title->get<Text>()->color);
    const UiRect t = *title->ui_rect();
    EXPECT_GT(picture->count(int(t.x), int(t.y), int(t.x + t.width), int(t.y + t.height),
                             [&](Rgb c) { return std::fabs(c.r - gold.r) + std::fabs(c.g - gold.g) + std::fabs(c.b - gold.b) < 0.1f; }),
              500);
}

TEST(Screenshot, APickedLevelShowsTheLoadingScreenWithItsBarFilling) {
    const std::string script = "frames 2\nclick Level1\nframes 4\n";
    test::TempFolder dir;
    const auto picture = shoot(dir, "--scene 1", script);
    ASSERT_TRUE(picture);
    auto replay = test::replay(1, script);
    ASSERT_TRUE(replay);
    Engine& e = replay->engine();
    ASSERT_EQ(e.scene_index(), 1) << "still loading";
    const GameObject* bar = e.find("FillBar");
    ASSERT_TRUE(bar && bar->get<Slider>());
    const float value = bar->get<Slider>()->value();
    ASSERT_GT(value, 0.1f);
    ASSERT_LT(value, 0.9f);
    const UiRect r = *bar->ui_rect();
    auto fill = [](Rgb c) { return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; };
    const int filled_end = int(r.x + r.width * value);
    EXPECT_GT(picture->count(int(r.x), int(r.y), filled_end - 8, int(r.y + r.height), fill), 200);
    EXPECT_EQ(picture->count(filled_end + 8, int(r.y), int(r.x + r.width), int(r.y + r.height), fill), 0);
    // "Loading" with its dots.
    const GameObject* label = e.find("LoadingText");
    ASSERT_TRUE(label && label->ui_rect());
    const UiRect l = *label->ui_rect();
    EXPECT_GT(picture->count(int(l.x), int(l.y), int(l.x + l.width), int(l.y + l.height),
                             [](Rgb c) { return c.luminance() > 0.8f; }),
              300);
}

TEST(Screenshot, AnUnwritableFileFailsTheRun) {
    test::TempFolder dir;
    const auto run = test::run_game("--scene 1 --frames 1 --data '" + dir.path().string() + "' --screenshot /proc/no/such/shot.png", kEnvironment);
    EXPECT_NE(run.exit_code, 0);
}

}  // namespace
}  // namespace rf
