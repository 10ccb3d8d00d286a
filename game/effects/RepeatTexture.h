// Scrolls the main texture of its renderer's own material at a constant rate from the start of
// the game clock, along x, y or both.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

class RepeatTexture : public engine::Behaviour {
public:
    enum class RotateType { None = 0, RepeatX = 1, RepeatY = 2, RepeatXY = 3 };

    RotateType rotate = RotateType::None;
    // Texture units per second of game time.
    float scrollSpeed = 0;
    float offset = 0;
    engine::Ref<engine::Renderer> _renderer;

protected:
    void start() override;
    void update() override;
};
