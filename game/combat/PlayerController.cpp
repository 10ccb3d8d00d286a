/*
 * Joins a vehicle to two drivers that end in the same physics model: the input event delivers
 * actions, and the fixed step runs the physics. Initialize sets up both the subscription and the
 * model, and OnDestroyObject ends the subscription.
 */
#include "game/combat/PlayerController.h"

#include "engine/core/Host.h"

namespace Heliwing::Controllers {

void PlayerController::Initialize() {
    if (!InputController) InputController = Heliwing::InputModel::InputController::runtime;
    if (auto* input = InputController.get())
        keyToken_ = input->AcionPressed.subscribe(*this, [this](const ActionList& actions) { OnKeyPressed(actions); });
    if (PhysicsModelTemplate) {
        engine::Object& copy = host().instantiate(PhysicsModelTemplate, transform().position(),
                                                  transform().rotation(), &transform());
        // Replaces a model set directly; the copy is a child of this vehicle, so vehicles built
        // from one template do not share state.
        PhysicsModel = copy.getComponentInChildren<Heliwing::PhysicsModel::PlayerPhysicsModel>(true);
    }
}

void PlayerController::OnKeyPressed(const ActionList& actions) {
    if (auto* model = PhysicsModel.get()) model->ApplyPhysicActions(actions);
}

void PlayerController::Processing() {
    if (auto* model = PhysicsModel.get()) model->ProcessingPhysics();
}

void PlayerController::OnDestroyObject() {
    AdventureBehaviour::OnDestroyObject();
    // Uses the token from Initialize, so only this vehicle's handler is removed.
    if (auto* input = InputController.get()) input->AcionPressed.unsubscribe(keyToken_);
    keyToken_ = 0;
}

} // namespace Heliwing::Controllers
