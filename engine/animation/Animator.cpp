/*
 * Keeps limb goals for the IK step, and named float and bool parameters. AnimationSystem opens the
 * goals with beginIKPass, lets behaviours write them through the setters, closes them and calls
 * applyLimbGoals. Goals and limbs are indexed alike by AvatarIKGoal, so a goal acts only where
 * setLimb has given joints.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

Animator::Goal* Animator::writableGoal(AvatarIKGoal g, const char* what) {
    if (inIKPass_) return &goals_[static_cast<std::size_t>(g)];
    // One flag serves all the setters, so only the first misplaced call on this Animator is
    // logged.
    if (!warnedOutsidePass_) {
        warnedOutsidePass_ = true;
        Log::warning(std::string("Animator on '") + name() + "': " + what +
                     " outside onAnimatorIK is ignored (limb goals are set during the IK pass)");
    }
    return nullptr;
}

void Animator::setIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (Goal* g = writableGoal(goal, "setIKPositionWeight"))
        g->positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (Goal* g = writableGoal(goal, "setIKRotationWeight"))
        g->rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::setIKPosition(AvatarIKGoal goal, const Vec3& position) {
    if (Goal* g = writableGoal(goal, "setIKPosition")) g->position = position;
}
void Animator::setIKRotation(AvatarIKGoal goal, const Quat& rotation) {
    if (Goal* g = writableGoal(goal, "setIKRotation")) g->rotation = glm::normalize(rotation);
}

void Animator::beginIKPass() {
    // Weights must be set anew in each pass; a goal nobody renews stays at 0 and leaves the clip
    // pose. Position and rotation keep their last values.
    for (Goal& g : goals_)
        g.positionWeight = g.rotationWeight = 0;
    inIKPass_ = true;
}

// Works outside the IK pass too. bendDirection is in this object's space, since applyLimbGoals
// puts it through transformDirection.
void Animator::setLimb(AvatarIKGoal goal, Object& upper, Object& lower, Object& end, const Vec3& bendDirection) {
    limbs_[static_cast<std::size_t>(goal)] = Limb{upper.ref(), lower.ref(), end.ref(), bendDirection};
}

bool Animator::hasLimb(AvatarIKGoal goal) const {
    const Limb& l = limbs_[static_cast<std::size_t>(goal)];
    return l.upper && l.lower && l.end;
}

void Animator::applyLimbGoals() {
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const Goal& goal = goals_[i];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        const Limb& limb = limbs_[i];
        Object *upper = limb.upper.get(), *lower = limb.lower.get(), *end = limb.end.get();
        if (!upper || !lower || !end) continue;
        // The position solve goes first because it turns the upper and lower joints, which would
        // carry the end with them. The rotation blend then starts from the solved pose: a weight
        // of 0.5 goes halfway from there to the goal.
        if (goal.positionWeight > 0)
            solveTwoBone({&upper->transform(), &lower->transform(), &end->transform()}, goal.position,
                         transform().transformDirection(limb.bend), goal.positionWeight);
        if (goal.rotationWeight > 0)
            end->transform().setRotation(math::slerp(end->transform().rotation(), goal.rotation, goal.rotationWeight));
    }
}

void Animator::setFloat(std::string_view name, float value) {
    // Looked up by string_view, so a string is built only for a new name.
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}
float Animator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}
void Animator::setBool(std::string_view name, bool value) {
    if (auto it = bools_.find(name); it != bools_.end())
        it->second = value;
    else
        bools_.emplace(std::string(name), value);
}
bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::onEnable() {
    host().service<AnimationSystem>().add(*this);
}

void Animator::onDisable() {
    // Disabling from inside a callback closes the goals at once, so later setter calls in that
    // pass are ignored.
    inIKPass_ = false;
    if (auto* system = host().findService<AnimationSystem>()) system->remove(*this);
}

} // namespace engine
