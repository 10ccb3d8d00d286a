// Base of everything that fires or hurts: who fired (its colliders are ignored by warheads),
// which tags may be targeted and which must not be damaged.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Heliwing::Weapons {

class BaseWeapon : public engine::Behaviour {
public:
    engine::Ref<engine::Object> Owner;
    std::vector<std::string> TargetTag;
    std::vector<std::string> IgnoreTag;

    virtual void Initialize() {}
    // False when the object's tag is one of IgnoreTag.
    bool DoDamageCheck(const engine::Object& object) const;
    // The object belongs to the owner's hierarchy (under the owner's root).
    bool IsOwnerPart(const engine::Object& object) const;

protected:
    void start() override { Initialize(); }
};

} // namespace Heliwing::Weapons
