// A menu decoration's gentle life: it bobs up and down, sways about its forward axis, slides to
// and fro along its right, and spins a part (a rotor, a wheel) about a local axis, all around
// where it was placed, in game time. Every amount defaults to still.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

struct IdleMotionDesc {
    // Metres up and down, and cycles per second.
    float bob = 0;
    float bobRate = 0.5f;
    // Degrees of roll either way.
    float sway = 0;
    float swayRate = 0.4f;
    // Metres along its right either way.
    float slide = 0;
    float slideRate = 0.15f;
    // Degrees per second about `spinAxis` (local).
    float spin = 0;
    engine::Vec3 spinAxis{0, 1, 0};
    // Where in its cycles it starts, so neighbours do not move in step.
    float phase = 0;
};

class IdleMotion : public engine::Behaviour {
public:
    explicit IdleMotion(const IdleMotionDesc& desc = {}) : desc_(desc) {}

protected:
    void start() override;
    void update() override;

private:
    IdleMotionDesc desc_;
    engine::Vec3 home_{0, 0, 0};
    engine::Quat rest_{1, 0, 0, 0};
};
