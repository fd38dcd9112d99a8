// The racket as a script's pointer drives it in the match: a pointer held still holds the
// racket still under a camera that holds still too, and a pointer pushed toward the computer's
// waiting ball cannot take the racket there, so the computer still serves and the match goes on.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/script_driver.h"
#include "platform/base/log.h"

namespace rf {
namespace {

constexpr const char* kIntoTheMatch = "frames 2\nclick Instructions/GotIt\nclick GameTutorial/Step1/OK\n";

std::vector<std::string> run_match(const std::string& script) {
    std::istringstream in(script);
    std::vector<ScriptCommand> commands;
    ScriptResult parsed;
    EXPECT_TRUE(parse_script(in, commands, parsed)) << parsed.message;
    RunOptions options;
    options.headless = true;
    options.first_scene = 2;
    log_set_echo(false);
    HeadlessGame game(options);
    install_autoplayer(game, options);
    std::ostringstream out;
    const ScriptResult r = run_script(game, commands, out);
    EXPECT_TRUE(r.ok) << r.message;
    std::vector<std::string> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) dumps.push_back(line);
    return dumps;
}

struct Position {
    float x, y, z;
};

std::optional<Position> position_of(const std::string& dump, const std::string& name) {
    const std::regex object("\"name\":\"" + name + "\"[^{}]*\"position\":\\[(-?[0-9.e+-]+),(-?[0-9.e+-]+),(-?[0-9.e+-]+)\\]");
    std::smatch m;
    if (!std::regex_search(dump, m, object)) return std::nullopt;
    return Position{std::stof(m[1]), std::stof(m[2]), std::stof(m[3])};
}

TEST(RacketControl, APointerHeldStillHoldsTheRacketStill) {
    const auto dumps = run_match(std::string(kIntoTheMatch) + "pointer down 900 560\nframes 1\ndump\nseconds 3\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    const auto first = position_of(dumps[0], "UserBat"), later = position_of(dumps[1], "UserBat");
    const auto camera_first = position_of(dumps[0], "Main Camera"), camera_later = position_of(dumps[1], "Main Camera");
    ASSERT_TRUE(first && later && camera_first && camera_later);
    EXPECT_GT(first->x, 0.3f);                          // the pointer did move it to the right
    EXPECT_NEAR(camera_later->x, camera_first->x, 1e-4); // and the view stayed where it was
    EXPECT_NEAR(later->x, first->x, 1e-3);
    EXPECT_NEAR(later->z, first->z, 1e-3);
}

int score_total(const std::string& dump) {
    int total = 0;
    const std::regex score("\"name\":\"(UserScore|AiScore)\"[^{}]*\"text\":\"([0-9]+)\"");
    std::smatch m;
    for (auto it = dump.cbegin(); std::regex_search(it, dump.cend(), m, score); it = m.suffix().first) total += std::stoi(m[2]);
    return total;
}

TEST(RacketControl, PushingAtTheComputersWaitingBallDoesNotStallTheMatch) {
    // "send Ball Reset" sets up the computer's serve (no point played yet: the server flips);
    // the pointer then pushes the racket toward the ball waiting on the far side before the
    // computer moves. Afterwards the bot plays on: points keep being played.
    const auto dumps = run_match(std::string(kIntoTheMatch) +
                                 "send Ball Reset\nframes 1\ndump\npointer down 640 320\nseconds 1.5\ndump\n"
                                 "pointer up 640 320\nautoplay on\nseconds 40\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    const auto ball_waiting = position_of(dumps[0], "Ball"), racket = position_of(dumps[1], "UserBat");
    ASSERT_TRUE(ball_waiting && racket);
    EXPECT_GT(ball_waiting->z, 0.f);   // the ball waited on the computer's side
    EXPECT_LT(racket->z, 0.f);         // the racket stayed on the player's side
    EXPECT_GE(score_total(dumps[2]), 2) << "the match stood still";
}

}  // namespace
}  // namespace rf
