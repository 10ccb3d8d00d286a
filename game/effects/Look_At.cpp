/*
 * Slides before turning, so each frame ends facing the target; without one it drifts straight
 * along its own right axis.
 */
#include "game/effects/Look_At.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void Look_At::update() {
    transform().translate(engine::Vec3{speed * time().smoothDeltaTime(), 0, 0}, engine::Space::Self);
    if (engine::Object* t = target.get()) transform().lookAt(t->transform().position());
}
