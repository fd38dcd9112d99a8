// The stake holder: one process-wide value, 0 until a stake is chosen, kept until the next.
#include <gtest/gtest.h>

#include "common/MatchingHandler.h"

namespace {

TEST(MatchingHandler, OneHolderThatKeepsTheLastStake) {
    auto& holder = MatchingHandler::Instance();
    EXPECT_EQ(holder.MatchingCoins(), 0);
    holder.MatchingCoins(40);
    EXPECT_EQ(&MatchingHandler::Instance(), &holder);
    EXPECT_EQ(MatchingHandler::Instance().MatchingCoins(), 40);
}

}  // namespace
