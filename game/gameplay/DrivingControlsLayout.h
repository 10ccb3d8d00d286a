// Shows the on-screen driving controls of the chosen control scheme: the steer buttons for the
// touch-screen buttons, the wheel for the steering wheel, neither for tilt ("Gas" and "Brake"
// show in every scheme, so they are not listed here).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "kits/vehicles/VehicleSettings.h"

class DrivingControlsLayout : public engine::Behaviour {
public:
    engine::Ref<kits::vehicles::VehicleSettings> settings;
    std::vector<engine::Ref<engine::Object>> steerButtons;
    engine::Ref<engine::Object> wheel;

protected:
    // Late, so a scheme chosen this frame shows this frame.
    void lateUpdate() override;
};
