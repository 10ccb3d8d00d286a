// A keyframed animation of transforms: for each named path under the animated object ("" is
// the object itself, "Body/Arm" a grandchild), curves of local position, rotation and scale.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Curve.h"
#include "engine/animation/WrapMode.h"

namespace engine {

class Transform;

struct PathCurves {
    std::string path;
    std::optional<Curve<Vec3>> position;
    std::optional<Curve<Quat>> rotation;
    std::optional<Curve<Vec3>> scale;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string clipName, WrapMode wrap = WrapMode::Default)
        : name(std::move(clipName)), wrapMode(wrap) {}

    std::string name;
    WrapMode wrapMode;

    // An empty key list removes that curve.
    void setPositionCurve(const std::string& path, std::vector<Keyframe<Vec3>> keys);
    void setRotationCurve(const std::string& path, std::vector<Keyframe<Quat>> keys);
    // Rotation keys given as Euler angles in degrees.
    void setEulerCurve(const std::string& path, const std::vector<Keyframe<Vec3>>& degrees);
    void setScaleCurve(const std::string& path, std::vector<Keyframe<Vec3>> keys);

    const std::vector<PathCurves>& curves() const { return curves_; }
    const PathCurves* curvesFor(const std::string& path) const;
    // Seconds: the time of the last key of any curve.
    float length() const;

    // Puts the clip's pose at `time` (no wrapping) on the transforms under `root`; paths
    // that do not exist there are skipped.
    void sampleOnto(Transform& root, float time) const;

private:
    PathCurves& entry(const std::string& path);
    void prune();

    std::vector<PathCurves> curves_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

} // namespace engine
