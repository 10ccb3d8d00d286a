// The host's animation step (step 4 of the frame, after every lateUpdate): first every enabled
// Animation component moves its clips on by the frame's game time and poses its transforms,
// then the IK pass calls onAnimatorIK(0) on the started, enabled behaviours of each object
// with an enabled Animator, in creation order, with that animator's limb goals open for writing; then the animator bends its limbs onto
// the goals.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/HostService.h"

namespace engine {

class Animation;
class Animator;

class AnimationSystem : public HostService {
public:
    void add(Animator& animator);
    void remove(Animator& animator);
    void add(Animation& animation);
    void remove(Animation& animation);
    const std::vector<Animator*>& animators() const { return animators_; }

    void animationPass(Host& host) override;
    std::uint64_t ikPassCount() const { return ikPasses_; }

private:
    void runIK(Animator& animator);

    std::vector<Animator*> animators_; // by object creation order
    std::vector<Animation*> animations_;
    std::uint64_t ikPasses_ = 0;
};

} // namespace engine
