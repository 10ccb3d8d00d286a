// After every frame turns its object toward `Target`: smoothly (spherical blend by frame time
// times `damping`) or at once.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class LookAtTargetController : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Target;
    bool smooth = true;
    float damping = 6;

protected:
    void lateUpdate() override;
};
