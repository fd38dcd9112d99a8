// The first level's tutorial as a player meets it: played without ever pressing OK, its cards
// close one by one as the player drags, serves and returns, and the won game ends the level;
// a game won with cards still open says how many are left, and their OKs still finish it.
#include <gtest/gtest.h>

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

std::vector<std::string> run_first_level(const std::string& script) {
    std::istringstream in("frames 2\nclick Instructions/GotIt\nframes 1\n" + script);
    std::vector<ScriptCommand> commands;
    ScriptResult parsed;
    EXPECT_TRUE(parse_script(in, commands, parsed)) << parsed.message;
    RunOptions options;
    options.headless = true;
    options.first_scene = 2;   // the session's level is the first, the tutorial's
    options.seed = 3;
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

std::optional<bool> active(const std::string& dump, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"name\":\"" + name + "\",[^{}]*\"active\":(true|false)")))
        return std::nullopt;
    return m[1] == "true";
}

std::string text_of(const std::string& dump, const std::string& name) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"name\":\"" + name + "\",[^{}]*\"text\":\"([^\"]*)\""))) return {};
    return m[1];
}

TEST(TutorialByPlay, PlayingWithoutEverPressingOkFinishesTheLevel) {
    // The bot drags, serves and returns; nobody clicks a card's OK.
    const auto dumps = run_first_level("dump\nautoplay on\nseconds 30\ndump\nseconds 270\ndump\n");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(active(dumps[0], "Step1"), true) << "the first card waits at the start";
    for (const char* card : {"Step1", "Step2", "Step3", "MsgPanel"})
        EXPECT_EQ(active(dumps[1], card), false) << card << " still open after 30 s of play";
    EXPECT_EQ(active(dumps[2], "LevelComplete"), true) << "the won game did not end the level: "
                                                       << text_of(dumps[2], "UserScore") << "-"
                                                       << text_of(dumps[2], "AiScore");
    EXPECT_EQ(active(dumps[2], "TutorialLeft"), false);
}

TEST(TutorialByPlay, AGameWonWithCardsOpenSaysWhatIsLeftAndTheirOksFinishIt) {
    // Eleven points given without a stroke played: the game is won, no card was earned.
    std::string script;
    for (int i = 0; i < 11; ++i) script += "send UserBat AddPoint\nframes 1\n";
    script += "frames 10\ndump\n";
    for (int card = 1; card <= 3; ++card)
        script += "click GameTutorial/Step" + std::to_string(card) + "/OK\nframes 1\ndump\nseconds 3.2\n";
    script += "seconds 1\ndump\n";
    const auto dumps = run_first_level(script);
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(text_of(dumps[0], "UserScore"), "11");
    ASSERT_EQ(active(dumps[0], "TutorialLeft"), true) << "a won game with the tutorial open said nothing";
    EXPECT_NE(text_of(dumps[0], "TutorialLeft").find("3 tutorial cards left"), std::string::npos)
        << text_of(dumps[0], "TutorialLeft");
    EXPECT_NE(text_of(dumps[1], "TutorialLeft").find("2 tutorial cards left"), std::string::npos)
        << text_of(dumps[1], "TutorialLeft");
    EXPECT_NE(text_of(dumps[2], "TutorialLeft").find("1 tutorial card left"), std::string::npos)
        << text_of(dumps[2], "TutorialLeft");
    EXPECT_EQ(active(dumps[4], "LevelComplete"), true) << "the last card's OK did not end the level";
    EXPECT_EQ(active(dumps[4], "TutorialLeft"), false);
}

}  // namespace
}  // namespace rf
