// One clip inside an Animation component: its playback time, speed, blend weight and wrap
// mode. The component owns its states; pointers to them stay valid until the clip is removed.
#pragma once

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/WrapMode.h"

namespace engine {

class AnimationState {
public:
    AnimationState(std::string name, AnimationClipPtr clip)
        : name_(std::move(name)), clip_(std::move(clip)) {}

    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    const AnimationClipPtr& clipPtr() const { return clip_; }
    float length() const { return clip_->length(); }

    // Seconds since the clip started (unwrapped: a looping clip keeps counting).
    float time() const { return time_; }
    void setTime(float seconds) { time_ = seconds; }
    float normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Default defers to the clip, then to the component.
    WrapMode wrapMode() const { return wrapMode_; }
    void setWrapMode(WrapMode mode) { wrapMode_ = mode; }

    bool enabled() const { return enabled_; }
    float weight() const { return weight_; }

private:
    friend class Animation;
    std::string name_;
    AnimationClipPtr clip_;
    float time_ = 0;
    float speed_ = 1;
    WrapMode wrapMode_ = WrapMode::Default;
    bool enabled_ = false;
    float weight_ = 0;
    // A fade in progress moves the weight toward the target at this many per second.
    float targetWeight_ = 0;
    float fadeRate_ = 0;
    // Set within a step for a state that ends once its last pose is put on.
    bool ending_ = false;
    float sampleTime_ = 0;
};

} // namespace engine
