// Moves its object along a spline path (control points in world space) at an even speed, facing the way it goes, looping,
// going back and forth or stopping at the end. Pause(seconds) holds it where it stands (0:
// until Resume). An object with a Rigidbody is moved through the body in the physics step
// (kinematic bodies then push what they meet); one without is moved every frame.
#pragma once

#include "engine/core/Behaviour.h"
#include "kits/paths/PathEndMode.h"
#include "kits/paths/SplinePath.h"

namespace kits::paths {

class PathMover : public engine::Behaviour {
public:
    PathMover() = default;
    explicit PathMover(SplinePath p) : path(std::move(p)) {}

    SplinePath path;
    float speed = 2.0f; // metres per second along the curve
    PathEndMode mode = PathEndMode::Loop;
    bool faceAlongPath = true;
    // Where along the path it starts, in metres.
    float startDistance = 0;

    // Holds the mover where it stands: for `seconds` of game time, or with 0 (or less) until
    // Resume(). A new pause replaces one under way.
    void Pause(float seconds);
    void Resume();
    bool isPaused() const { return paused_; }

    float distance() const { return distance_; }
    // +1 going toward the end, -1 coming back (ping-pong).
    int direction() const { return direction_; }
    bool finished() const { return finished_; }
    // Jumps to `metres` along the path at once.
    void setDistance(float metres);

protected:
    void start() override;
    void fixedUpdate() override;
    void update() override;

private:
    void advance(float dt);
    void place(bool teleport);

    float distance_ = 0;
    int direction_ = 1;
    bool paused_ = false;
    float pauseLeft_ = 0; // seconds; 0 with paused_ means until resumed
    bool finished_ = false;
};

} // namespace kits::paths
