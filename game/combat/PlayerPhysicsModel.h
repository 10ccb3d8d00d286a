// Base of the player's flight models: holds the tuning and the vehicle's rigid body, takes each
// step's actions and runs one physics processing per step.
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/ActionModel.h"
#include "game/combat/PhysicSettings.h"

namespace engine {
class Object;
class Transform;
} // namespace engine

namespace Heliwing::PhysicsModel {

class PlayerPhysicsModel : public ActionModel {
public:
    engine::Ref<Heliwing::PhysicsModel::PhysicSettings> PhysicSettings;
    engine::Ref<engine::Rigidbody> Model;

    // The transform of the body's object (named so, because every component already answers
    // `transform()` with its own object's); null without a body.
    engine::Transform* ModelTransform() const;

    // Stores the rigid body of `model` (the vehicle's own object).
    virtual void InitializeModel(engine::Object& model);
    virtual void InitializeModel(engine::Object& model, Heliwing::PhysicsModel::PhysicSettings& physicSettings);
    virtual void ProcessingPhysics() {}
};

} // namespace Heliwing::PhysicsModel
