#pragma once
// Coin and win counters are 32-bit: adding to them must never overflow, so sums stop at the
// ends of the int range instead.
#include <climits>

/// a + b held within [INT_MIN, INT_MAX]; `b` may be anything a 64-bit sum with an int can hold
/// (twice a stake, say).
constexpr int saturating_add(int a, long long b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}
