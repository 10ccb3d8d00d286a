/*
 * Runs a tween as a small state machine driven by step: wait out the delay, begin, advance the
 * progress, finish. begin reads the start values and fixes the duration, so it must come before
 * any apply. Values are always blended between the fixed from_ and to_, never added to the current
 * pose, so rounding does not build up over loops.
 */
#include "kits/tween/Tweener.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"

namespace kits::tween {

using engine::Vec3;

void Tweener::update() {
    step(time().deltaTime());
}

void Tweener::step(float seconds) {
    if (finished_) return;
    if (!begun_) {
        // A negative value means the delay has not been loaded yet.
        if (delayLeft_ < 0) delayLeft_ = args_.delay;
        delayLeft_ -= seconds;
        if (delayLeft_ > 0) return;
        // The part of this frame past the delay already counts as tween time.
        seconds = -delayLeft_;
        begin();
    }
    // Happens with a time of 0, or with a speed when start and target are equal; dividing by it
    // below would fail.
    if (duration_ <= 0) {
        apply(1);
        finish();
        return;
    }
    progress_ += seconds / duration_;
    switch (args_.loopType) {
    case LoopType::none:
        if (progress_ >= 1) {
            apply(1);
            finish();
            return;
        }
        break;
    case LoopType::loop:
        progress_ = std::fmod(progress_, 1.0f);
        break;
    case LoopType::pingPong:
        // Several ends can pass in one long frame; each one turns the tween round.
        while (progress_ >= 1) {
            // Progress 1.2 becomes 0.2 on the way back, which linear easing shows as 0.8.
            progress_ = progress_ - 1;
            reversed_ = !reversed_;
        }
        break;
    }
    const float eased = ease(args_.easeType, progress_);
    apply(reversed_ ? 1 - eased : eased);
}

void Tweener::begin() {
    begun_ = true;
    from_ = current();
    to_ = {args_.x.value_or(from_.x), args_.y.value_or(from_.y), args_.z.value_or(from_.z)};
    // The length over all three axes: turning 30 degrees in x and 40 in y counts as 50, so a speed
    // of 25 takes 2 seconds.
    const float distance = glm::length(to_ - from_);
    if (args_.speed && *args_.speed > 0)
        duration_ = distance / *args_.speed;
    else
        duration_ = args_.time.value_or(defaultTweenTime);
}

Vec3 Tweener::current() const {
    const engine::Transform& t = transform();
    if (kind_ == TweenKind::move) return args_.islocal ? t.localPosition() : t.position();
    return args_.islocal ? t.localEulerAngles() : t.eulerAngles();
}

void Tweener::apply(float eased) {
    const Vec3 value = from_ + (to_ - from_) * eased;
    engine::Transform& t = transform();
    if (kind_ == TweenKind::move) {
        if (args_.islocal)
            t.setLocalPosition(value);
        else
            t.setPosition(value);
        return;
    }
    // Angles far past a full turn lose nothing when folded before they become a rotation.
    const Vec3 folded{std::fmod(value.x, 360.0f), std::fmod(value.y, 360.0f), std::fmod(value.z, 360.0f)};
    if (args_.islocal)
        t.setLocalEulerAngles(folded);
    else
        t.setEulerAngles(folded);
}

void Tweener::finish() {
    finished_ = true;
    progress_ = 1;
    // Copied out first and called last, so the callback does not depend on this component after
    // its destruction is requested.
    auto done = args_.oncomplete;
    host().destroy(*this);
    if (done) done();
}

} // namespace kits::tween
