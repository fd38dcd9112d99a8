// The game in its window, driven by the script driver's pointer (--window --script): the
// player's paddle follows the pointer to the side it moves to, in the game and in the
// picture, and a point is played through the pointer. Each runs under SDL's offscreen
// driver and, when it is installed, under Xvfb, a real X server.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

#include "desktop_test_support.h"
#include "game_replay.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderable.h"
#include "scenes/match_scene_tuning.h"

namespace rf {
namespace {

using test::Picture;
using test::Rgb;

constexpr const char* kIntoTheMatch =
    "frames 2\n"
    "click Instructions/GotIt\n"
    "click GameTutorial/Step1/OK\n";

/// The height on screen of the player's racket where the match puts it: a pointer held at
/// that height keeps the racket at its depth.
int racket_screen_y() {
    Engine e;
    auto& o = e.create("camera");
    o.set_position(match_tuning::camera.position);
    o.set_rotation(Quat::euler_deg(match_tuning::camera.pitch_degrees, 0, 0));
    auto& camera = o.add<Camera>();
    camera.vertical_fov_degrees = match_tuning::camera.fov_degrees;
    return int(camera.world_to_screen_point(match_tuning::user_paddle.start, 1280, 720).y);
}

/// A surface's colour before lighting: its material's colour times its texture's mean.
Rgb surface(const MeshRenderer& r) {
    Rgb c{r.material->color.r, r.material->color.g, r.material->color.b};
    if (const auto& tex = r.material->texture) {
        double sum[3] = {0, 0, 0};
        for (int y = 0; y < tex->height; ++y)
            for (int x = 0; x < tex->width; ++x) {
                const Color t = tex->pixel(x, y);
                sum[0] += t.r;
                sum[1] += t.g;
                sum[2] += t.b;
            }
        const double n = double(tex->width) * tex->height;
        c = {c.r * float(sum[0] / n), c.g * float(sum[1] / n), c.b * float(sum[2] / n)};
    }
    return c;
}

struct WindowRun {
    test::GameRun run;
    std::optional<Picture> picture;
};

WindowRun run_in_window(const test::TempFolder& dir, const std::string& script, const std::string& prefix) {
    const auto file = dir.path() / "script.txt";
    std::ofstream(file) << script;
    WindowRun w;
    w.run = test::run_game("--scene 2 --window --data '" + (dir.path() / "data").string() + "' --script '" + file.string() +
                               "' --screenshot '" + (dir.path() / "shot.png").string() + "'",
                           prefix);
    w.picture = test::load_png(dir.path() / "shot.png");
    return w;
}

/// The x of the object named `name` in the run's last dump.
std::optional<float> dumped_x(const std::string& output, const std::string& name) {
    const std::regex object("\\{[^{}]*\"name\":\"" + name + "\"[^{}]*\"position\":\\[(-?[0-9.e+-]+),");
    std::smatch m;
    std::optional<float> x;
    for (auto it = output.cbegin(); std::regex_search(it, output.cend(), m, object); it = m.suffix().first) x = std::stof(m[1]);
    return x;
}

std::string prefix_for(const std::string& driver) {
    if (driver == "offscreen") return "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    return "xvfb-run -a -s '-screen 0 1280x720x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy";
}

bool available(const std::string& driver) {
    return driver == "offscreen" || std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

struct Side {
    const char* driver;
    int pointer_x;
    float sign;   // of the racket's x once it has followed
};

void PrintTo(const Side& side, std::ostream* out) { *out << side.driver << ", pointer at x " << side.pointer_x; }

class PaddleFollows : public ::testing::TestWithParam<Side> {};

TEST_P(PaddleFollows, ThePaddleFollowsThePointerToItsSide) {
    const Side side = GetParam();
    if (!available(side.driver)) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string script = std::string(kIntoTheMatch) + "pointer down " + std::to_string(side.pointer_x) + " " +
                               std::to_string(racket_screen_y()) + "\nframes 40\ndump\n";
    test::TempFolder dir;
    const WindowRun w = run_in_window(dir, script, prefix_for(side.driver));
    ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
    const auto x = dumped_x(w.run.output, "UserBat");
    ASSERT_TRUE(x) << w.run.output;
    EXPECT_GT(*x * side.sign, 0.5f);

    // The picture shows the racket where the game has it, off to its side.
    ASSERT_TRUE(w.picture);
    auto replay = test::replay(2, script);
    ASSERT_TRUE(replay);
    if (!replay->faithful) GTEST_SKIP() << "run this case in a process of its own (as CTest does)";
    const GameObject* bat = replay->engine().find("UserBat");
    ASSERT_NEAR(bat->position().x, *x, 1e-3f) << "the replay took another course";
    const Vec3 at = replay->engine().main_camera()->world_to_screen_point(bat->position(), 1280, 720);
    EXPECT_GT((at.x - 640) * side.sign, 30);
    const Rgb rubber = surface(*replay->engine().find("UserBatFace")->get<MeshRenderer>());
    const Rgb seen = w.picture->mean(int(at.x) - 3, int(at.y) - 3, int(at.x) + 4, int(at.y) + 4);
    const Rgb mirrored = w.picture->mean(1277 - int(at.x), int(at.y) - 3, 1284 - int(at.x), int(at.y) + 4);
    EXPECT_TRUE(test::same_hue(seen, rubber, 0.95f)) << seen.r << " " << seen.g << " " << seen.b;
    EXPECT_FALSE(test::same_hue(mirrored, rubber, 0.95f)) << mirrored.r << " " << mirrored.g << " " << mirrored.b;
}

INSTANTIATE_TEST_SUITE_P(Drivers, PaddleFollows,
                         ::testing::Values(Side{"offscreen", 1050, 1}, Side{"offscreen", 230, -1}, Side{"xvfb", 1050, 1},
                                           Side{"xvfb", 230, -1}),
                         [](const auto& info) {
                             return std::string(info.param.driver) + (info.param.sign > 0 ? "Right" : "Left");
                         });

class PointPlayed : public ::testing::TestWithParam<const char*> {};

TEST_P(PointPlayed, APointIsPlayedThroughTheDriversPointer) {
    if (!available(GetParam())) GTEST_SKIP() << "xvfb-run is not installed";
    // The bot plays the racket through the pointer, as a player's mouse would.
    const std::string script = std::string(kIntoTheMatch) + "autoplay on\nseconds 12\ndump\n";
    test::TempFolder dir;
    const WindowRun w = run_in_window(dir, script, prefix_for(GetParam()));
    ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
    const auto last_dump = w.run.output.rfind("\"frame\"");
    ASSERT_NE(last_dump, std::string::npos) << w.run.output;
    const std::string last = w.run.output.substr(last_dump);
    const std::regex score("\"name\":\"(UserScore|AiScore)\"[^{}]*\"text\":\"([0-9]+)\"");
    int total = 0;
    std::smatch m;
    for (auto it = last.cbegin(); std::regex_search(it, last.cend(), m, score); it = m.suffix().first) total += std::stoi(m[2]);
    EXPECT_GE(total, 1);
    ASSERT_TRUE(w.picture);
    EXPECT_GT(w.picture->distinct_colors(), 2000u);
}

INSTANTIATE_TEST_SUITE_P(Drivers, PointPlayed, ::testing::Values("offscreen", "xvfb"));

}  // namespace
}  // namespace rf
