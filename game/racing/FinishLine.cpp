/*
 * Turns trigger contacts into calls on the lap counter held in obj: a contact by an object tagged
 * Player is routed by colType, and an opponent's counts at the finish line alone.
 */
#include "game/racing/FinishLine.h"

#include "engine/physics/Collider.h"
#include "game/racing/RacingGameplay.h"
#include "kits/vehicles/VehicleController.h"

void FinishLine::onTriggerEnter(engine::Collider& other) {
    RacingGameplay* laps = obj.get();
    if (!laps) return;
    const engine::Object& entering = other.object();
    if (entering.compareTag("Player")) {
        switch (colType) {
        case FinishType::finishLine: laps->IncreaseLap(); break;
        case FinishType::reseter: laps->ResetWay(); break;
        case FinishType::midline: laps->MidWay(); break;
        case FinishType::postFinish: laps->PostWay(); break;
        }
        return;
    }
    // The vehicle is looked up from the touching object through its parents, so that CountEnemyLap
    // gets the object that carries the controller.
    if (colType == FinishType::finishLine && entering.compareTag("Enemy"))
        if (auto* vehicle = entering.getComponentInParent<kits::vehicles::VehicleController>())
            laps->CountEnemyLap(vehicle->object());
}
