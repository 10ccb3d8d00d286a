/*
 * Scales speed by the frame's game time, so the turn rate is the same at any frame rate; an
 * unlisted axis value turns nothing.
 */
#include "game/effects/RotateTires.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

void RotateTires::update() {
    engine::Vec3 axis{0, 0, 0};
    switch (rotation) {
    case RotateType::Rotate_X: axis.x = 1; break;
    case RotateType::Rotate_Y: axis.y = 1; break;
    case RotateType::Rotate_Z: axis.z = 1; break;
    default: return;
    }
    transform().rotate(axis, speed * time().deltaTime(), engine::Space::Self);
}
