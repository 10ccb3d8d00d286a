// The player who holds one key: forward (the up arrow in a car or a boat, W in the helicopter)
// from the start to the end, nothing else. No level should give this player three stars.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "game/autopilot/LevelPilot.h"
#include "game/autopilot/PilotHands.h"

namespace engine {
class Host;
class Object;
} // namespace engine

namespace autopilot {

class OneKeyPilot : public LevelPilot {
public:
    // `vehicle` is the car or boat; none in the helicopter, which is looked up as it is replaced.
    OneKeyPilot(engine::Host& host, engine::Key key, engine::Object* vehicle);

    void step(float dt) override;
    void release() override;
    engine::Object* vehicle() const override;

private:
    engine::Host& host_;
    engine::Key key_;
    engine::Ref<engine::Object> vehicle_;
    PilotHands hands_;
};

} // namespace autopilot
