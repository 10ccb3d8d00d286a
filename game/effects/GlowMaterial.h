// Makes its object's material glow for `firstDelay` seconds and stay dark for `secondDelay`
// seconds, over and over, by switching the "_EMISSION" keyword (game time).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/MeshRenderer.h"

class GlowMaterial : public engine::Behaviour {
public:
    float firstDelay = 1;
    float secondDelay = 1;
    engine::Ref<engine::MeshRenderer> skin;

protected:
    void start() override;

private:
    engine::Sequence Glow();
};
