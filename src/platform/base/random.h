#pragma once
// One seeded generator per run, so a seed and a script replay the same game.
#include <cstdint>

namespace rf {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    /// Uniform integer in the half-open range [min, max); returns min when max <= min.
    int range(int min, int max);
    /// Uniform float in [min, max).
    float range(float min, float max);
    /// Uniform float in [0, 1).
    float value();
    std::uint64_t next_u64();

private:
    std::uint64_t state_[4]{};
};

/// The run's generator; the runner reseeds it from --seed.
Random& random();

}  // namespace rf
