/*
 * Produces a repeatable number stream from four words of state, filled by reseed() and stepped by
 * next_u64(). Ranges and fractions draw from that one stream, so an added or removed draw changes
 * the values that follow.
 */
#include "platform/base/random.h"

namespace rf {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::reseed(std::uint64_t seed) {
    // splitmix advances seed through its reference, so the words differ and even seed 0 gives a
    // nonzero state.
    for (auto& s : state_) s = splitmix(seed);
}

// xoshiro256**: small, fast and the same on every platform, unlike std:: distributions.
std::uint64_t Random::next_u64() {
    std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::range(int min, int max) {
    // An empty range draws nothing and leaves the stream where it was.
    if (max <= min) return min;
    std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    return int(std::int64_t(min) + std::int64_t(next_u64() % span));
}

// A float holds 24 bits exactly, so the largest result is 16777215 / 16777216, still below 1.
float Random::value() { return float(next_u64() >> 40) / float(1ull << 24); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

Random& random() {
    static Random generator;
    return generator;
}

}  // namespace rf
