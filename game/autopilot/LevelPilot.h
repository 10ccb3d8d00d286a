// A pilot for one level's vehicle: each frame it looks and holds the player's controls for the
// next one.
#pragma once

namespace engine {
class Object;
}

namespace autopilot {

class LevelPilot {
public:
    virtual ~LevelPilot() = default;
    // `dt` is the frame's game time.
    virtual void step(float dt) = 0;
    virtual void release() = 0;
    // The vehicle it drives now (none between a lost helicopter and the next).
    virtual engine::Object* vehicle() const = 0;
    // How far along its way it has got (metres, or points of a flight line; it never goes back),
    // or a negative number when it follows no way.
    virtual float progress() const { return -1; }
};

} // namespace autopilot
