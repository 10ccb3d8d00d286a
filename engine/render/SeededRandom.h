// A small, fast pseudo-random generator with a fixed algorithm (PCG32), so that procedural
// textures, particles and synthesised sounds come out the same on every machine and every run.
#pragma once

#include <cstdint>

namespace engine {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 0x853c49e6748fea9bULL) { reseed(seed); }

    void reseed(std::uint64_t seed) {
        state_ = 0;
        next();
        state_ += seed;
        next();
    }

    std::uint32_t next() {
        std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + increment;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // In [0, 1).
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
    // In [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }
    // In [-1, 1).
    float signedValue() { return value() * 2.0f - 1.0f; }

private:
    static constexpr std::uint64_t increment = 1442695040888963407ULL;
    std::uint64_t state_ = 0;
};

} // namespace engine
