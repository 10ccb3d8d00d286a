/*
 * Stores curves per transform path and samples them. The setters share one pattern: entry finds or
 * creates the record for a path, the curve is replaced or reset, and prune drops records left with
 * no curves. A stored curve therefore has at least one key when length or sampleOnto reads it.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

// The reference lasts only until curves_ next changes, so setters finish with it before calling
// prune.
PathCurves& AnimationClip::entry(const std::string& path) {
    for (PathCurves& c : curves_)
        if (c.path == path) return c;
    curves_.push_back({path, std::nullopt, std::nullopt, std::nullopt});
    return curves_.back();
}

void AnimationClip::prune() {
    std::erase_if(curves_, [](const PathCurves& c) { return !c.position && !c.rotation && !c.scale; });
}

void AnimationClip::setPositionCurve(const std::string& path, std::vector<Keyframe<Vec3>> keys) {
    auto& e = entry(path);
    if (keys.empty())
        e.position.reset();
    else
        e.position = Curve<Vec3>(std::move(keys));
    prune();
}

void AnimationClip::setRotationCurve(const std::string& path, std::vector<Keyframe<Quat>> keys) {
    auto& e = entry(path);
    if (keys.empty())
        e.rotation.reset();
    else
        e.rotation = Curve<Quat>(std::move(keys));
    prune();
}

// Each key becomes an orientation on its own, so whole turns are lost: 370 degrees poses the same
// as 10.
void AnimationClip::setEulerCurve(const std::string& path, const std::vector<Keyframe<Vec3>>& degrees) {
    std::vector<Keyframe<Quat>> keys;
    keys.reserve(degrees.size());
    for (const auto& k : degrees)
        keys.push_back({k.time, math::euler(k.value)});
    setRotationCurve(path, std::move(keys));
}

void AnimationClip::setScaleCurve(const std::string& path, std::vector<Keyframe<Vec3>> keys) {
    auto& e = entry(path);
    if (keys.empty())
        e.scale.reset();
    else
        e.scale = Curve<Vec3>(std::move(keys));
    prune();
}

const PathCurves* AnimationClip::curvesFor(const std::string& path) const {
    for (const PathCurves& c : curves_)
        if (c.path == path) return &c;
    return nullptr;
}

// Worked out afresh on each call, so edited curves count at once. A clip without curves gives 0,
// which callers must not divide by.
float AnimationClip::length() const {
    float end = 0;
    for (const PathCurves& c : curves_) {
        if (c.position) end = std::max(end, c.position->endTime());
        if (c.rotation) end = std::max(end, c.rotation->endTime());
        if (c.scale) end = std::max(end, c.scale->endTime());
    }
    return end;
}

// Overwrites with no weighting, unlike Animation::applyPose; a channel without a curve keeps its
// value.
void AnimationClip::sampleOnto(Transform& root, float time) const {
    for (const PathCurves& c : curves_) {
        Transform* t = c.path.empty() ? &root : root.find(c.path);
        if (!t) continue;
        if (c.position) t->setLocalPosition(c.position->sample(time));
        if (c.rotation) t->setLocalRotation(c.rotation->sample(time));
        if (c.scale) t->setLocalScale(c.scale->sample(time));
    }
}

} // namespace engine
