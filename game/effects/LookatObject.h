// Turns its object to look at `target` every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LookatObject : public engine::Behaviour {
public:
    engine::Ref<engine::Object> target;

protected:
    void update() override;
};
