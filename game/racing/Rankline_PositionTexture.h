// A plane over the player's vehicle that shows one texture per race place (the floating "1st").
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LogOnce.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

class Rankline_Position;

class Rankline_PositionTexture : public engine::Behaviour {
public:
    bool textureElementsExpand = false;
    int textureElementsSize = 1;
    engine::Ref<engine::Renderer> planeRenderer;
    std::vector<engine::TexturePtr> raceTextures;
    engine::Ref<Rankline_Position> posScript;

protected:
    void start() override;
    void update() override;

private:
    // Too few pictures for the racers is met every frame; it is said once.
    engine::LogOnce setupFaults_;
};
