/*
 * Looks up the camera on each enable, then narrows its view by a step scaled to frame time.
 */
#include "game/effects/FOV.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {
constexpr float zoomDegreesPerSecond = 12;
}

void FOV::onEnable() {
    cam = getComponent<engine::Camera>();
}

void FOV::update() {
    engine::Camera* c = cam.get();
    // The step is not clamped: 60.1 with a 0.02 s frame loses 0.24 and rests at 59.86.
    if (c && c->fieldOfView() > _fov) c->setFieldOfView(c->fieldOfView() - zoomDegreesPerSecond * time().deltaTime());
}
