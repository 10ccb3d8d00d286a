// Marks the player's own vehicle while a race counts down, so a child sees which boat is theirs
// among the grid: the marker above it shows exactly while the countdown read-out does (the place
// badges only come at go).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class CountdownPlayerMarker : public engine::Behaviour {
public:
    // The countdown read-out and the marker (set in the scene).
    engine::Ref<engine::Object> counter;
    engine::Ref<engine::Object> marker;

protected:
    void lateUpdate() override;
};
