/*
 * Computes the offset from the clock instead of adding to it per frame, so scrollers with the same
 * speed stay in step.
 */
#include "game/effects/RepeatTexture.h"

#include "engine/core/Time.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

void RepeatTexture::start() { _renderer = getComponent<engine::Renderer>(); }

void RepeatTexture::update() {
    // At speed 0.5, 10 s gives 5. The value is not wrapped, and it is updated even when no axis is
    // chosen.
    offset = time().time() * scrollSpeed;
    engine::Renderer* renderer = _renderer.get();
    if (!renderer || rotate == RotateType::None) return;
    engine::Vec2 shift{0, 0};
    if (rotate == RotateType::RepeatX) shift = {offset, 0};
    if (rotate == RotateType::RepeatY) shift = {0, offset};
    if (rotate == RotateType::RepeatXY) shift = {offset, offset};
    renderer->material()->setMainTextureOffset(shift);
}
