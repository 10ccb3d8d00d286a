// The helicopter's pitch-and-roll gauge: every frame it reads the target's pitch and roll,
// raises the `Vertical` marker by the pitch, tilts `Horisontal` against the roll and prints
// both angles as whole degrees ("12*"). Without a target it does nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class GyroscopeViewController : public engine::Behaviour {
public:
    engine::Ref<engine::Object> TargetPlayer;
    engine::Ref<engine::Text> VerticalAngle;
    engine::Ref<engine::Text> HorisontalAngle;
    engine::Ref<engine::Object> Vertical;
    engine::Ref<engine::Object> Horisontal;

protected:
    void update() override;
};
