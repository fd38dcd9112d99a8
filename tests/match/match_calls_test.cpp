// The line the match shows after a point: game point for either side, deuce and advantage
// from 10-10 on, and nothing for an ordinary score.
#include <gtest/gtest.h>

#include <string>

#include "scenes/match_calls.h"

namespace rf {
namespace {

TEST(MatchCalls, EachScoreGetsItsCall) {
    struct Case {
        int player, computer;
        const char* call;
    } cases[] = {
        {0, 0, ""},
        {9, 9, ""},
        {10, 3, "Game point"},
        {10, 9, "Game point"},
        {4, 10, "Game point to the computer"},
        {10, 10, "Deuce"},
        {11, 10, "Advantage: you"},
        {10, 11, "Advantage: computer"},
        {14, 14, "Deuce"},
        {11, 9, ""},   // decided: the game is over, not at game point
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(MatchCalls::CallFor(c.player, c.computer)), c.call) << c.player << "-" << c.computer;
}

}  // namespace
}  // namespace rf
