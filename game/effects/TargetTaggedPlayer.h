// Keeps the pitch-and-roll gauge on the player's vehicle in a scene that makes the vehicle later
// (the helicopter hub spawns it, and spawns a new one after a loss): while the gauge has no
// target, each frame it takes the first active object tagged "Player".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/effects/GyroscopeViewController.h"

class TargetTaggedPlayer : public engine::Behaviour {
public:
    engine::Ref<GyroscopeViewController> gauge;

protected:
    // Before the gauge's own update when created before it.
    void update() override;
};
