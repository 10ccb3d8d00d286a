// Keys of one transform property over time, sampled linearly between keys (rotations by
// spherical interpolation) and held flat before the first key and after the last.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/animation/Keyframe.h"
#include "engine/core/Math.h"

namespace engine {

template <class T> class Curve {
public:
    Curve() = default;
    // Keys are put in time order; keys at the same time keep the order given.
    explicit Curve(std::vector<Keyframe<T>> keys) : keys_(std::move(keys)) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    bool empty() const { return keys_.empty(); }
    const std::vector<Keyframe<T>>& keys() const { return keys_; }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    T sample(float time) const {
        if (keys_.empty()) return T{};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](float t, const Keyframe<T>& k) { return t < k.time; });
        auto prev = next - 1;
        const float span = next->time - prev->time;
        const float f = span > 0 ? (time - prev->time) / span : 1.0f;
        return blend(prev->value, next->value, f);
    }

private:
    static Vec3 blend(const Vec3& a, const Vec3& b, float f) { return a + (b - a) * f; }
    static Quat blend(const Quat& a, const Quat& b, float f) { return math::slerp(a, b, f); }

    std::vector<Keyframe<T>> keys_;
};

} // namespace engine
