/*
 * Each update counts `timethink` down or, once it has run out, draws a new point, delay and state.
 * It then turns toward the point, derives `moveDirection` from the state and moves by it.
 * `timethink` starts at 0, so the first update already decides; a seed has to be set before then
 * to govern the whole run.
 */
#include "game/effects/FairyAI.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace {
constexpr float turnRate = 5;
constexpr float crossFadeSeconds = 0.3f;
} // namespace

void FairyAI::start() {
    if (!AnimationObject) AnimationObject = getComponent<engine::Animation>();
    characterController = getComponent<engine::CharacterController>();
    if (engine::Animation* a = AnimationObject.get()) a->playQueued(IdlePose, engine::QueueMode::CompleteOthers);
}

float FairyAI::realIn(float lo, float hi) {
    // Inclusive of both ends, as a box given as [min, max] is.
    return lo + (hi - lo) * (static_cast<float>(random_.next()) / 4294967295.0f);
}

int FairyAI::wholeIn(int lo, int hi) {
    // Both ends are included: for 2 and 4 the remainder is 0 to 2, giving 2 to 4. `hi` must not be
    // below `lo`, as a span of zero would divide by zero.
    return lo + static_cast<int>(random_.next() % static_cast<std::uint32_t>(hi - lo + 1));
}

void FairyAI::decide() {
    // The whole-number part is added on top of the box, so points lie past its lower edge and may
    // pass its upper one: the default y range of 30 to 100 yields 31 to 103.
    const float x = realIn(minPositionX, maxPostionX) + static_cast<float>(wholeIn(2, 4));
    const float y = realIn(minPositionY, maxPostionY) + static_cast<float>(wholeIn(1, 3));
    const float z = realIn(minPositionZ, maxPositionZ) + static_cast<float>(wholeIn(2, 4));
    targetPosition = {x, y, z};
    timethink = realIn(AiDelayMin, AiDelayMax);
    // The low bit picks 0, heading for the point, or 1, hovering.
    state = static_cast<int>(random_.next() & 1u);
}

void FairyAI::update() {
    const float dt = time().deltaTime();
    if (timethink > 0)
        timethink -= dt;
    else
        decide();

    const engine::Vec3 offset = targetPosition - transform().position();
    const float distance = glm::length(offset);
    // Standing exactly on the point gives no direction: it keeps its heading then.
    const engine::Vec3 d = distance > 1e-5f ? offset / distance : engine::Vec3{0, 0, 0};
    // The blend is capped at 1, so a frame longer than 0.2 s lands on the wanted heading instead
    // of overshooting it.
    if (distance > 1e-5f)
        transform().setRotation(engine::math::nlerp(transform().rotation(), engine::math::lookRotation(d),
                                                    std::min(dt * turnRate, 1.0f)));

    engine::Animation* animation = AnimationObject.get();
    if (state == 0) {
        if (animation) animation->crossFade(RunPose, crossFadeSeconds);
        // Eases toward the new direction: with `Slip` 10 and a 0.02 s frame it covers a fifth of
        // the gap.
        moveDirection = engine::math::lerp(moveDirection, d, std::min(dt * Slip, 1.0f));
    } else if (state == 1) {
        if (animation) animation->crossFade(IdlePose, crossFadeSeconds);
        // Hovering stops at once, so the next run eases in from rest.
        moveDirection = {0, 0, 0};
    }

    const engine::Vec3 step = moveDirection * Speed * dt;
    if (engine::CharacterController* controller = characterController.get())
        controller->move(step);
    else
        transform().translate(step, engine::Space::World);
}
