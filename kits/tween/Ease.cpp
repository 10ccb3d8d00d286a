#include <cmath>

#include "kits/tween/EaseType.h"

namespace kits::tween {
namespace {

constexpr float pi = 3.14159265358979323846f;
// The usual overshoot of the back curves (about 10 %). The in-out curve runs each half over half
// the time, so its constant is scaled by 1.525 to overshoot by the same 10 % (with the plain one it
// would pull back and overshoot only about 5 %).
constexpr float backOvershoot = 1.70158f;
constexpr float inOutBackOvershoot = backOvershoot * 1.525f;

float outBounce(float t) {
    // Four parabolas of equal steepness that touch 1 where they meet. The offsets are the low
    // points of the bounces: at t = 2 / d the second piece gives 7.5625 * (0.5 / 2.75)^2 + 0.75 =
    // 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t) {
    // The formula alone ends at about 1.0005 for t = 1, so the ends are pinned.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * pi / 3)) + 1;
}

float inElastic(float t) {
    return 1 - outElastic(1 - t);
}

float inExpo(float t) {
    // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
    return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10);
}

float inBack(float t, float overshoot = backOvershoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

// The in-out form of any in-curve: the first half speeds up, the second mirrors it.
template <class In> float inOut(In in, float t) {
    // For the quadratic, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

} // namespace

float ease(EaseType type, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const auto quad = [](float x) { return x * x; };
    const auto cubic = [](float x) { return x * x * x; };
    const auto sine = [](float x) { return 1 - std::cos(x * pi / 2); };
    const auto bounce = [](float x) { return 1 - outBounce(1 - x); };
    switch (type) {
    case EaseType::linear: return t;
    case EaseType::easeInQuad: return quad(t);
    case EaseType::easeOutQuad: return 1 - quad(1 - t);
    case EaseType::easeInOutQuad: return inOut(quad, t);
    case EaseType::easeInCubic: return cubic(t);
    case EaseType::easeOutCubic: return 1 - cubic(1 - t);
    case EaseType::easeInOutCubic: return inOut(cubic, t);
    case EaseType::easeInSine: return sine(t);
    case EaseType::easeOutSine: return 1 - sine(1 - t);
    case EaseType::easeInOutSine: return inOut(sine, t);
    case EaseType::easeInExpo: return inExpo(t);
    case EaseType::easeOutExpo: return 1 - inExpo(1 - t);
    case EaseType::easeInOutExpo: return inOut(inExpo, t);
    case EaseType::easeInBack: return inBack(t);
    case EaseType::easeOutBack: return 1 - inBack(1 - t);
    case EaseType::easeInOutBack: return inOut([](float x) { return inBack(x, inOutBackOvershoot); }, t);
    case EaseType::easeInElastic: return inElastic(t);
    case EaseType::easeOutElastic: return outElastic(t);
    case EaseType::easeInOutElastic: return inOut(inElastic, t);
    case EaseType::easeInBounce: return bounce(t);
    case EaseType::easeOutBounce: return outBounce(t);
    case EaseType::easeInOutBounce: return inOut(bounce, t);
    }
    return t;
}

} // namespace kits::tween
