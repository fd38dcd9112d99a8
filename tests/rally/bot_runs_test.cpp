// The bot's runs as `rally demo` and the statistics command use them: the game executable
// plays a whole game point by point, and prints one JSON line with exactly the statistics'
// fields.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

namespace {

// Runs the game executable through a shell and hands back what it wrote to standard output, which
// the tests below take apart with regular expressions or compare whole. Standard error is
// discarded, and the exit status is not looked at. If the pipe cannot be opened the result is an
// empty string.
std::string run(const std::string& args) {
    const std::string command = std::string(RALLY_BINARY_DIR) + "/src/app/rallyfield " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // The buffer does not limit line length: fgets returns a longer line in pieces, and
        // appending them rebuilds it.
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), int(buffer.size()), pipe)) out += buffer.data();
        pclose(pipe);
    }
    return out;
}

TEST(BotRuns, StatisticsLineHasExactlyItsFieldsInOrder) {
    const std::string line = run("--headless --bot-games 1 --difficulty 0 --seed 5");
    std::vector<std::string> keys;
    const std::regex key("\"([a-z_]+)\":");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), key); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[1]);
    const std::vector<std::string> expected = {
        "games", "player_games_won", "points", "player_points", "serves", "serves_in", "ai_returns",
        "ai_returns_in", "player_returns", "player_returns_in", "net_faults", "ai_serves_in", "serve_returns_in", "ai_balls_middle",
        "ai_missed_middle", "ai_balls_wing", "ai_missed_wing", "player_returns_net", "player_returns_long",
        "player_returns_wide", "player_won_ai_out", "player_won_ai_missed", "mean_rally_hits",
        "max_rally_hits", "longest_rally_seconds", "sim_seconds", "wall_seconds"};
    EXPECT_EQ(keys, expected) << line;
    // The trailing comma keeps a count such as 12 from matching.
    EXPECT_NE(line.find("\"games\":1,"), std::string::npos) << line;
}

TEST(BotRuns, DemoPlaysACompleteGamePointByPoint) {
    const std::string out = run("--headless --demo --seed 3 --difficulty 1");
    const std::regex point(R"((\d+)-(\d+) +(player|computer) +the )");
    int points = 0, player = 0, computer = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), point); it != std::sregex_iterator(); ++it) {
        ++points;
        // Overwritten at each match, so the last point line leaves the final score.
        player = std::stoi((*it)[1]);
        computer = std::stoi((*it)[2]);
    }
    // Each point raises one side by one, so a game ending 11-7 must print 18 point lines; a
    // skipped or repeated line breaks the equality.
    EXPECT_EQ(points, player + computer);
    const int high = std::max(player, computer), low = std::min(player, computer);
    EXPECT_GE(high, 11);
    // 11-9 and 13-11 pass; 11-10 and 12-9 do not.
    EXPECT_TRUE(high - low == 2 || (high == 11 && low <= 9)) << player << "-" << computer;
    EXPECT_NE(out.find("Game over: player " + std::to_string(player) + ", computer " + std::to_string(computer)),
              std::string::npos)
        << out;
}

TEST(BotRuns, SameSeedPlaysTheSameGame) {
    // Each call starts its own process, so the seed must fix the whole printed text.
    EXPECT_EQ(run("--headless --demo --seed 11 --difficulty 0"), run("--headless --demo --seed 11 --difficulty 0"));
}

}  // namespace
