// The child model's own random numbers: a small generator of its own (xoshiro256**, seeded through
// splitmix64) with its own uniform, normal and exponential draws, so the same seed gives the same
// child on every machine and standard library, and nothing else in the game draws from it.
#pragma once

#include <array>
#include <cstdint>

namespace autopilot {

class ChildRandom {
public:
    explicit ChildRandom(std::uint64_t seed);

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    // Uniform in [low, high).
    double uniform(double low, double high) { return low + (high - low) * uniform(); }
    // Standard normal (mean 0, spread 1).
    double normal();
    // Exponential with the given mean.
    double exponential(double mean);

private:
    std::array<std::uint64_t, 4> state_{};
    bool haveSpare_ = false;
    double spare_ = 0;
};

} // namespace autopilot
