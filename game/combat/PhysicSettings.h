// Tuning values of a flight model, held by a behaviour so a template can carry them.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace Heliwing::PhysicsModel {

class PhysicSettings : public engine::Behaviour {
public:
    std::string Id;
};

} // namespace Heliwing::PhysicsModel
