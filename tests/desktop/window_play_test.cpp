// The game in its window, driven by the script driver's pointer (--window --script): the
// player's paddle follows the pointer to the side of the screen it moves to, in the game
// and in the picture, and a point is played with it. The same runs under Xvfb, a real X
// server, when it is installed.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>

#include "desktop_test_support.h"
#include "game_replay.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderable.h"

namespace rf {
namespace {

using test::Picture;
using test::Rgb;

constexpr const char* kOffscreen = "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";

constexpr const char* kIntoTheMatch =
    "frames 2\n"
    "click Instructions/GotIt\n"
    "click GameTutorial/Step1/OK\n";

/// What the test needs to know of the match, from a replay in this process (the opening
/// panels show only at the first match of a process, so there is one replay).
struct MatchFacts {
    Rgb rubber;             // the player's racket face before lighting
    int paddle_screen_y;    // a pointer at this height holds the racket at its depth
};

const MatchFacts& match_facts() {
    static const MatchFacts facts = [] {
        MatchFacts f{};
        auto replay = test::replay(2, kIntoTheMatch);
        if (!replay) return f;
        const GameObject* bat = replay->engine().find("UserBat");
        const auto* racket = bat ? bat->get<MeshRenderer>() : nullptr;
        if (!racket) return f;
        f.rubber = {racket->material->color.r, racket->material->color.g, racket->material->color.b};
        if (const auto& tex = racket->material->texture) {
            const Color t = tex->pixel(tex->width / 2, tex->height / 2);
            f.rubber = {f.rubber.r * t.r, f.rubber.g * t.g, f.rubber.b * t.b};
        }
        f.paddle_screen_y = int(replay->engine().main_camera()->world_to_screen_point(bat->position(), 1280, 720).y);
        return f;
    }();
    return facts;
}

std::string into_the_match_with_pointer_at(int x) {
    return std::string(kIntoTheMatch) + "pointer down " + std::to_string(x) + " " + std::to_string(match_facts().paddle_screen_y) +
           "\n"
           "frames 40\n"
           "dump\n";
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

/// The x of the paddle named in the run's last dump.
std::optional<float> dumped_x(const std::string& output, const std::string& name) {
    const std::regex object("\\{[^{}]*\"name\":\"" + name + "\"[^{}]*\"position\":\\[(-?[0-9.e+-]+),");
    std::smatch m;
    std::optional<float> x;
    for (auto it = output.cbegin(); std::regex_search(it, output.cend(), m, object); it = m.suffix().first) x = std::stof(m[1]);
    return x;
}

/// Share of the racket's rubber colour in the left and right halves of the picture's lower part.
void paddle_sides(const Picture& p, Rgb rubber, int& left, int& right) {
    auto is_rubber = [&](Rgb c) { return test::same_hue(c, rubber, 0.985f) && c.luminance() > 0.05f; };
    left = p.count(0, 420, 640, 720, is_rubber);
    right = p.count(640, 420, 1280, 720, is_rubber);
}

class WindowPlay : public ::testing::TestWithParam<const char*> {
protected:
    std::string prefix() const {
        if (std::string(GetParam()) == "offscreen") return kOffscreen;
        return "xvfb-run -a -s '-screen 0 1280x720x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy";
    }
    void SetUp() override {
        if (std::string(GetParam()) == "xvfb" && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }
};

TEST_P(WindowPlay, ThePaddleFollowsThePointerToEitherSide) {
    struct Case {
        int pointer_x;
        float sign;   // of the paddle's x
    };
    for (const Case& c : {Case{1050, 1}, Case{230, -1}}) {
        test::TempFolder dir;
        ASSERT_GT(match_facts().paddle_screen_y, 0);
        const std::string script = into_the_match_with_pointer_at(c.pointer_x);
        const WindowRun w = run_in_window(dir, script, prefix());
        ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
        const auto x = dumped_x(w.run.output, "UserBat");
        ASSERT_TRUE(x) << w.run.output;
        EXPECT_GT(*x * c.sign, 0.5f) << "pointer at " << c.pointer_x;

        // And the picture shows it there: most of the racket's colour is on that side.
        ASSERT_TRUE(w.picture);
        int left = 0, right = 0;
        paddle_sides(*w.picture, match_facts().rubber, left, right);
        const int near_side = c.sign > 0 ? right : left, far_side = c.sign > 0 ? left : right;
        EXPECT_GT(near_side, 3000) << "pointer at " << c.pointer_x;
        EXPECT_GT(near_side, far_side * 4) << "pointer at " << c.pointer_x;
    }
}

TEST_P(WindowPlay, APointIsPlayedWithThePointer) {
    // Hold the racket aside, then bring it in to the waiting ball to serve, and play on.
    const std::string script = into_the_match_with_pointer_at(1000) + "pointer move 640 " +
                               std::to_string(match_facts().paddle_screen_y) +
                               "\n"
                               "seconds 12\n"
                               "dump\n";
    test::TempFolder dir;
    const WindowRun w = run_in_window(dir, script, prefix());
    ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
    const std::regex score("\"name\":\"(UserScore|AiScore)\"[^{}]*\"text\":\"([0-9]+)\"");
    int total = 0;
    std::smatch m;
    // The last dump's two scores.
    std::string last = w.run.output.substr(w.run.output.rfind("\"frame\""));
    for (auto it = last.cbegin(); std::regex_search(it, last.cend(), m, score); it = m.suffix().first) total += std::stoi(m[2]);
    EXPECT_GE(total, 1) << last.substr(0, 2000);
}

INSTANTIATE_TEST_SUITE_P(Drivers, WindowPlay, ::testing::Values("offscreen", "xvfb"));

}  // namespace
}  // namespace rf
