/*
 * Shuts an opponent down piece by piece, testing for each part before using it, so one vehicle can
 * go through the routine more than once.
 */
#include "game/racing/OpponentStop.h"

#include "engine/core/Host.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicles/AIDriver.h"
#include "kits/vehicles/NavigationAgent.h"
#include "kits/vehicles/VehicleController.h"

namespace racing {

void stopOpponent(engine::Object& vehicle, OpponentStop path) {
    auto* controller = vehicle.getComponent<kits::vehicles::VehicleController>();
    if (controller) controller->setExternalControl(false);
    if (path == OpponentStop::AtFinishLine)
        if (auto* box = vehicle.getComponent<engine::BoxCollider>()) vehicle.host().destroy(*box);
    if (auto* driver = vehicle.getComponent<kits::vehicles::AIDriver>()) vehicle.host().destroy(*driver);
    if (controller) controller->StopEngine();
    // The body is reached through the controller, so a vehicle without a controller keeps its
    // velocity.
    if (controller)
        if (engine::Rigidbody* body = controller->body()) body->setVelocity({0, 0, 0});
    // The agent is searched for among the children too, and is switched off rather than destroyed.
    if (path == OpponentStop::AtFinishLine)
        if (auto* agent = vehicle.getComponentInChildren<kits::vehicles::NavigationAgent>(true)) agent->setEnabled(false);
}

} // namespace racing
