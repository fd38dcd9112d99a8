// Counters of coins and wins stop at the ends of the int range.
#include <gtest/gtest.h>

#include <climits>

#include "common/saturating_add.h"

namespace {

TEST(SaturatingAdd, StopsAtTheEndsOfTheIntRange) {
    struct Case {
        int a;
        long long b;
        int sum;
    } cases[] = {
        {2, 3, 5},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MAX - 1, 2, INT_MAX},
        {INT_MAX, 2LL * INT_MAX, INT_MAX},
        {INT_MIN, 3'000'000'000LL, int(INT_MIN + 3'000'000'000LL)},   // a large b that still fits
        {INT_MIN + 1, -2, INT_MIN},
        {0, 2LL * INT_MIN, INT_MIN},
    };
    for (const auto& c : cases) EXPECT_EQ(saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

}  // namespace
