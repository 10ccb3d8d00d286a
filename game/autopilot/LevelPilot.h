// A pilot for one level's vehicle: each frame it looks and holds the player's controls for the
// next one.
#pragma once

namespace autopilot {

class LevelPilot {
public:
    virtual ~LevelPilot() = default;
    // `dt` is the frame's game time.
    virtual void step(float dt) = 0;
    virtual void release() = 0;
};

} // namespace autopilot
