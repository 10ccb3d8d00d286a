// One running tween on an object: a component, so it ends with its object (or when the object
// is deactivated, like any behaviour's work) and runs on game time, frozen while paused.
// Created by Tween::MoveTo / Tween::RotateTo; several may run on one object.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "kits/tween/TweenArgs.h"

namespace kits::tween {

enum class TweenKind { move, rotate };

class Tweener : public engine::Behaviour {
public:
    Tweener(TweenKind kind, TweenArgs args) : kind_(kind), args_(std::move(args)) {}

    TweenKind kind() const { return kind_; }
    const TweenArgs& args() const { return args_; }
    // Seconds one run takes; known once the tween has started (after its delay).
    float duration() const { return duration_; }
    bool running() const { return begun_; }
    // Linear progress of the current run in [0, 1], and whether it is going back (ping-pong).
    float progress() const { return progress_; }
    bool reversed() const { return reversed_; }
    // The values at the start and the end of a run, known once started.
    engine::Vec3 from() const { return from_; }
    engine::Vec3 to() const { return to_; }

    // Moves the tween on by `seconds` of game time (the frame's update calls it).
    void step(float seconds);

protected:
    void update() override;

private:
    void begin();
    void apply(float eased);
    engine::Vec3 current() const;
    void finish();

    TweenKind kind_;
    TweenArgs args_;
    float delayLeft_ = -1;
    float duration_ = 0;
    float progress_ = 0;
    bool reversed_ = false;
    bool begun_ = false;
    bool finished_ = false;
    engine::Vec3 from_{0, 0, 0};
    engine::Vec3 to_{0, 0, 0};
};

} // namespace kits::tween
