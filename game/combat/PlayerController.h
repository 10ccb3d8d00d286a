// Base of the player's vehicle controllers: subscribes to the input controller, gives each
// step's actions to its own copy of the physics model and runs that model every physics step.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/combat/ActionCode.h"
#include "game/combat/AdventureBehaviour.h"
#include "game/combat/InputController.h"
#include "game/combat/PlayerPhysicsModel.h"

namespace Heliwing::Controllers {

class PlayerController : public AdventureBehaviour {
public:
    // The input source; the hub sets it, else the scene's InputController::runtime.
    engine::Ref<Heliwing::InputModel::InputController> InputController;
    // The model template set in the scene; Initialize builds the vehicle's own copy from it.
    engine::Prefab PhysicsModelTemplate;
    // The vehicle's own model (or one set directly when there is no template).
    engine::Ref<Heliwing::PhysicsModel::PlayerPhysicsModel> PhysicsModel;

    virtual void Initialize();
    virtual void Processing();
    virtual void OnKeyPressed(const ActionList& actions);
    void OnDestroyObject() override;

protected:
    void start() override { Initialize(); }
    void fixedUpdate() override { Processing(); }

private:
    engine::EventToken keyToken_ = 0;
};

} // namespace Heliwing::Controllers
