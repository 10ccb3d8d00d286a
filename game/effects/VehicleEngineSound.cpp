/*
 * Each frame blends throttle and speed into one load between 0 and 1, eases toward it, and maps it
 * linearly onto the sound's pitch and volume.
 */
#include "game/effects/VehicleEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "kits/vehicles/VehicleController.h"

void VehicleEngineSound::update() {
    engine::AudioSource* sound = engine.get();
    const auto* vehicle = getComponent<kits::vehicles::VehicleController>();
    if (!sound || !vehicle) return;
    const float throttle = vehicle->engineStopped() ? 0.0f : std::abs(vehicle->currentInput().throttle);
    const float speed = topSpeed > 0 ? std::abs(vehicle->speed()) / topSpeed : 0.0f;
    const float target = std::clamp(0.4f * throttle + 0.6f * std::min(speed, 1.0f), 0.0f, 1.0f);
    // An exponential blend keeps the easing independent of frame rate: with response 6, a 0.1 s
    // frame closes about 0.45 of the gap.
    const float blend = 1.0f - std::exp(-response * time().deltaTime());
    load_ += (target - load_) * blend;
    sound->setPitch(idlePitch + (fullPitch - idlePitch) * load_);
    sound->setVolume(idleVolume + (fullVolume - idleVolume) * load_);
}
