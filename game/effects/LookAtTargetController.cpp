/*
 * Turns in lateUpdate, after the frame's update calls, so it aims at where the target has moved
 * to.
 */
#include "game/effects/LookAtTargetController.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void LookAtTargetController::lateUpdate() {
    engine::Object* t = Target.get();
    if (!t) return;
    const engine::Vec3 toTarget = t->transform().position() - transform().position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;
    if (!smooth) {
        transform().lookAt(t->transform().position());
        return;
    }
    const engine::Quat wanted = engine::math::lookRotation(toTarget);
    // At `damping` 6 a 0.02 s frame covers 0.12 of the remaining turn; the clamp stops long frames
    // from overshooting.
    transform().setRotation(engine::math::slerp(transform().rotation(), wanted,
                                                engine::math::clamp01(time().deltaTime() * damping)));
}
