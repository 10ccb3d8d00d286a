/*
 * Binds a flight model to the rigid body found on the vehicle's object, and leads back from that
 * body to its transform.
 */
#include "game/combat/PlayerPhysicsModel.h"

#include "engine/core/Object.h"

namespace Heliwing::PhysicsModel {

engine::Transform* PlayerPhysicsModel::ModelTransform() const {
    engine::Rigidbody* body = Model.get();
    return body ? &body->object().transform() : nullptr;
}

void PlayerPhysicsModel::InitializeModel(engine::Object& model) { Model = model.getComponent<engine::Rigidbody>(); }

void PlayerPhysicsModel::InitializeModel(engine::Object& model,
                                         Heliwing::PhysicsModel::PhysicSettings& physicSettings) {
    // This call is virtual, so a derived model's setup runs before the new settings are stored.
    InitializeModel(model);
    PhysicSettings = &physicSettings;
}

} // namespace Heliwing::PhysicsModel
