// Drives a humanoid figure: its four limb goals (where hands and feet reach for, and how
// strongly), named parameters and a playback speed. Goals can be set only while the host's
// IK pass is calling onAnimatorIK on the figure's behaviours; they read back at any time.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "engine/animation/AvatarIKGoal.h"
#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator : public Component {
public:
    // Weights run 0..1: 0 leaves the limb to its animation, 1 puts it on the goal. The IK
    // pass starts each time with all weights at 0, so a goal holds only while a behaviour
    // keeps setting it; goal positions and rotations keep their last values.
    void setIKPositionWeight(AvatarIKGoal goal, float weight);
    void setIKRotationWeight(AvatarIKGoal goal, float weight);
    void setIKPosition(AvatarIKGoal goal, const Vec3& position);
    void setIKRotation(AvatarIKGoal goal, const Quat& rotation);
    float getIKPositionWeight(AvatarIKGoal goal) const { return goalAt(goal).positionWeight; }
    float getIKRotationWeight(AvatarIKGoal goal) const { return goalAt(goal).rotationWeight; }
    Vec3 getIKPosition(AvatarIKGoal goal) const { return goalAt(goal).position; }
    Quat getIKRotation(AvatarIKGoal goal) const { return goalAt(goal).rotation; }
    bool inIKPass() const { return inIKPass_; }

    // The bones of one limb (upper, lower, end: thigh, shin, foot) and the way its middle joint
    // bends, in this object's space (knees forward +z, elbows back -z). After every IK pass each
    // limb with bones is put on its goal by the goal's weights: the position weight bends the
    // limb toward the goal position, the rotation weight turns the end bone toward the goal
    // rotation. A goal with weight but no new position this pass uses the position it last had.
    void setLimb(AvatarIKGoal goal, Object& upper, Object& lower, Object& end, const Vec3& bendDirection);
    bool hasLimb(AvatarIKGoal goal) const;
    // What the host's animation step calls once the IK pass has set the goals.
    void applyLimbGoals();

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // A trigger stays set until reset.
    void setTrigger(std::string_view name) { setBool(name, true); }
    void resetTrigger(std::string_view name) { setBool(name, false); }
    bool getTrigger(std::string_view name) const { return getBool(name); }

    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimationSystem;
    struct Goal {
        float positionWeight = 0;
        float rotationWeight = 0;
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
    };
    const Goal& goalAt(AvatarIKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }
    // Null, with a warning the first time, when called outside the IK pass.
    Goal* writableGoal(AvatarIKGoal g, const char* what);
    void beginIKPass();
    void endIKPass() { inIKPass_ = false; }

    struct Limb {
        Ref<Object> upper, lower, end;
        Vec3 bend{0, 0, 1};
    };
    std::array<Goal, 4> goals_{};
    std::array<Limb, 4> limbs_{};
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, bool, std::less<>> bools_;
    float speed_ = 1.0f;
    bool inIKPass_ = false;
    bool warnedOutsidePass_ = false;
};

} // namespace engine
