/*
 * Expands one 64-bit seed into four state words that next() steps through; the other draws all
 * consume next(), so an added or reordered call shifts the values that follow.
 */
#include "game/autopilot/ChildRandom.h"

#include <cmath>

namespace autopilot {

namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

constexpr double kTwoPi = 6.283185307179586;

} // namespace

ChildRandom::ChildRandom(std::uint64_t seed) {
    // splitmix advances seed by reference, so the four words differ and cannot all be zero, a
    // state next() would never leave.
    for (auto& word : state_)
        word = splitmix(seed);
}

std::uint64_t ChildRandom::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double ChildRandom::uniform() {
    // The top 53 bits fit a double exactly, so the largest result is 1 - 2^-53.
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

// Box-Muller, both halves used.
double ChildRandom::normal() {
    if (haveSpare_) {
        haveSpare_ = false;
        return spare_;
    }
    // Flipping [0, 1) to (0, 1] keeps log(0) out.
    const double u = 1.0 - uniform(), v = uniform();
    const double r = std::sqrt(-2.0 * std::log(u));
    spare_ = r * std::sin(kTwoPi * v);
    haveSpare_ = true;
    return r * std::cos(kTwoPi * v);
}

double ChildRandom::exponential(double mean) {
    return -mean * std::log(1.0 - uniform());
}

} // namespace autopilot
