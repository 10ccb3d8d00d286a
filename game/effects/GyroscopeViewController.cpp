/*
 * Measures the target's forward and right axes against world up and passes the two angles to the
 * marker, the horizon and the texts. Each of these parts is optional and is skipped when absent.
 */
#include "game/effects/GyroscopeViewController.h"

#include <string>

#include "engine/core/Object.h"

namespace {
// How far the pitch marker travels per degree, in the gauge's units.
constexpr float markerPerDegree = 1.5f;

std::string degreesText(float degrees) {
    // The cast drops the fraction toward zero, so 12.9 prints as "12*" and -0.5 as "0*".
    return std::to_string(static_cast<int>(degrees)) + "*";
}
} // namespace

void GyroscopeViewController::update() {
    engine::Object* target = TargetPlayer.get();
    if (!target) return;
    const engine::Vec3 up{0, 1, 0};
    // A level axis is 90 degrees from up and reads 0. Nose up by 30 gives 60 - 90 = -30, which
    // puts the marker at -45.
    const float pitch = engine::math::angle(up, target->transform().forward()) - 90;
    const float roll = engine::math::angle(up, target->transform().right()) - 90;
    engine::Object* horizon = Horisontal.get();
    if (engine::Object* marker = Vertical.get()) {
        // Borrows x and z from the horizon, so the marker stays lined up with it and moves only in
        // height.
        const engine::Vec3 base = horizon ? horizon->transform().localPosition() : engine::Vec3{0, 0, 0};
        marker->transform().setLocalPosition({base.x, pitch * markerPerDegree, base.z});
    }
    if (engine::Text* text = VerticalAngle.get()) text->setText(degreesText(pitch));
    if (horizon) horizon->transform().setLocalRotation(engine::math::angleAxis(-roll, {0, 0, 1}));
    if (engine::Text* text = HorisontalAngle.get()) text->setText(degreesText(roll));
}
