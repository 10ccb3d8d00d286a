/*
 * Looks at a point one forward step ahead of its own position, not at the camera, so its facing
 * stays parallel to the view.
 */
#include "game/effects/BillboardBar.h"

#include "engine/core/Object.h"

void BillboardBar::update() {
    engine::Camera* cam = m_Camera.get();
    if (!cam) return;
    const engine::Transform& view = cam->transform();
    transform().lookAt(transform().position() + view.forward(), view.up());
}
