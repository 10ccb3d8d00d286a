// Base of everything that consumes a physics step's action list: the flight models and the
// weapon controller. The base ignores the list.
#pragma once

#include "engine/core/Behaviour.h"
#include "game/combat/ActionCode.h"

namespace Heliwing::PhysicsModel {

class ActionModel : public engine::Behaviour {
public:
    virtual void ApplyPhysicActions(const ActionList& /*actions*/) {}
};

} // namespace Heliwing::PhysicsModel
