// The software driver's thread count: one more than the cores the game may use, never over
// the driver's limit, and a count the player set is left alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/desktop/render_threads.h"

namespace rf {
namespace {

TEST(RenderThreads, OneMoreThanTheCoresWithinTheDriversLimit) {
    const struct {
        int cores, threads;
    } cases[] = {{1, 2}, {2, 3}, {4, 5}, {15, 16}, {64, 16}};
    for (const auto& c : cases) EXPECT_EQ(render_threads_for(c.cores), c.threads) << c.cores;
}

TEST(RenderThreads, APlayersChoiceStands) {
    setenv("LP_NUM_THREADS", "7", 1);
    choose_render_threads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "7");
    unsetenv("LP_NUM_THREADS");
    choose_render_threads();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_GE(std::stoi(std::getenv("LP_NUM_THREADS")), 2);
    unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace rf
