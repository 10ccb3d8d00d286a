// Removes its own object with an explosion; the ground rule calls it on a touched ground
// object's hierarchy.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"

class DestroyHelicopter : public engine::Behaviour {
public:
    engine::Prefab Effect;

    void Dead();
};
