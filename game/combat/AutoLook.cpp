/*
 * Steers a gun head by itself while automatic mode is on. Each pass either turns the head toward
 * the held target or eases it back to rest and searches for a new one. Switching the mode also
 * toggles the mouse aiming components, so the two do not steer together.
 */
#include "game/combat/AutoLook.h"

#include "engine/core/Host.h"
#include "game/combat/Aiming.h"

namespace Heliwing::Weapons::AI {

void AutoLook::setIsAuto(bool value) {
    _isAuto = value;
    for (auto& mouse : MouseComponent)
        if (auto* m = mouse.get()) m->setEnabled(!value);
}

void AutoLook::LookProcessing() {
    engine::Object* head = HeadBase.get();
    if (!head) return;
    const float now = time().time();
    const float factor = time().deltaTime() * Smooth;
    engine::Transform& headTransform = head->transform();
    if (engine::Object* current = target.get()) {
        const engine::Quat look =
            lookAtRotation(headTransform.position(), current->transform().position(), headTransform.rotation());
        headTransform.setRotation(engine::math::nlerp(headTransform.rotation(), look, factor));
        // A target taken at time 10 is let go on the first pass after 13.
        if (now > timeAIattack + 3) target = nullptr;
        return;
    }
    // Identity in local space lines the head up with its parent.
    headTransform.setLocalRotation(engine::math::slerp(headTransform.localRotation(), engine::math::identity, factor));
    for (const std::string& tag : TargetTag) {
        float best = Distance;
        for (engine::Object* candidate : liveTagged(host(), tag)) {
            const engine::Vec3 p = candidate->transform().position();
            const float d = glm::distance(transform().position(), p);
            // The cone is measured from this object, not from the turning head; a cosine of 0.8 is
            // about 37 degrees to either side.
            if (best > d && cosineTo(transform(), p) >= AimDirection) {
                target = candidate;
                timeAIattack = now;
                best = d;
            }
        }
    }
}

} // namespace Heliwing::Weapons::AI
