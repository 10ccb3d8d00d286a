/*
 * Boosts a vehicle tagged Player or Enemy when it enters the trigger, with a short sound if the
 * object has an audio source.
 */
#include "game/racing/BoatSpeedup.h"

#include "engine/physics/Collider.h"
#include "game/progress/GameManager.h"
#include "kits/vehicles/VehicleController.h"

void BoatSpeedup::awake() {
    // The boost is fetched through a function, so a value that ResetVariables writes later is
    // still picked up. The function captures nothing, so it does not depend on this object's
    // lifetime.
    kits::vehicles::VehicleController::setBoostSource([] { return GameManager::Instance().boost; });
}

void BoatSpeedup::start() { _audio = getComponent<engine::AudioSource>(); }

void BoatSpeedup::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Player") && !other.object().compareTag("Enemy")) return;
    auto* vehicle = other.object().getComponentInParent<kits::vehicles::VehicleController>();
    if (!vehicle) return;
    temp = vehicle->object();
    if (engine::AudioSource* sound = _audio.get()) {
        sound->play();
        invokeAfter(0.5f, [this] { StopSound(); });
    }
    vehicle->Speedup();
}

void BoatSpeedup::StopSound() {
    if (engine::AudioSource* sound = _audio.get()) sound->stop();
}
