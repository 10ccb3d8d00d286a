/*
 * Runs the clip and IK steps for registered components. Components add and remove themselves as
 * they are enabled and disabled, and the lists hold plain pointers, so removal must come before a
 * component dies. animationPass advances clips first so that IK bends limbs from the finished clip
 * pose.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Host.h"
#include "engine/core/Object.h"

namespace engine {

// upper_bound needs a list sorted by serial, which this insertion keeps: with 3, 7 and 9
// registered, 5 goes before 7.
void AnimationSystem::add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) != animators_.end()) return;
    auto pos = std::upper_bound(
        animators_.begin(), animators_.end(), animator.object().serial(),
        [](std::uint64_t serial, const Animator* a) { return serial < a->object().serial(); });
    animators_.insert(pos, &animator);
}

void AnimationSystem::remove(Animator& animator) {
    std::erase(animators_, &animator);
}

void AnimationSystem::add(Animation& animation) {
    if (std::find(animations_.begin(), animations_.end(), &animation) == animations_.end())
        animations_.push_back(&animation);
}

void AnimationSystem::remove(Animation& animation) {
    std::erase(animations_, &animation);
}

void AnimationSystem::animationPass(Host& host) {
    const float dt = host.time().deltaTime();
    // Copies: a behaviour called below may enable or disable components.
    const std::vector<Animation*> animations = animations_;
    // The live list is checked before each pointer is used; an Animation added during this loop
    // waits for the next pass.
    for (Animation* a : animations)
        if (std::find(animations_.begin(), animations_.end(), a) != animations_.end()) a->advance(dt);

    const std::vector<Animator*> animators = animators_;
    for (Animator* a : animators)
        if (std::find(animators_.begin(), animators_.end(), a) != animators_.end()) runIK(*a);
    ++ikPasses_;
}

void AnimationSystem::runIK(Animator& animator) {
    // Gathered first because a callback may change the component list. State is tested just before
    // each call, so a behaviour disabled by an earlier one is skipped.
    std::vector<Behaviour*> behaviours;
    for (const auto& c : animator.object().components())
        if (c->isBehaviour()) behaviours.push_back(static_cast<Behaviour*>(c.get()));
    animator.beginIKPass();
    for (Behaviour* b : behaviours)
        if (b->isActiveAndEnabled() && b->started() && !b->destroyPending()) b->onAnimatorIK(0);
    animator.endIKPass();
    animator.applyLimbGoals();
}

} // namespace engine
