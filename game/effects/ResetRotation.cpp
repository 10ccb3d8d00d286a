/*
 * Strips local x and z rotation each frame, leaving only the turn about y.
 */
#include "game/effects/ResetRotation.h"

#include "engine/core/Object.h"

void ResetRotation::update() {
    transform().setLocalEulerAngles({0, transform().localEulerAngles().y, 0});
}
