/*
 * Holds the two target tests that weapons share: one by tag, one by hierarchy. An empty IgnoreTag
 * lets every object through.
 */
#include "game/combat/BaseWeapon.h"

#include <algorithm>

namespace Heliwing::Weapons {

bool BaseWeapon::DoDamageCheck(const engine::Object& object) const {
    return std::none_of(IgnoreTag.begin(), IgnoreTag.end(), [&](const std::string& t) { return object.compareTag(t); });
}

// Comparing against the owner's root also covers siblings of the owner; without an owner nothing
// counts as a part.
bool BaseWeapon::IsOwnerPart(const engine::Object& object) const {
    engine::Object* owner = Owner.get();
    if (!owner) return false;
    const engine::Transform& ownerRoot = owner->transform().root();
    return &object.transform() == &ownerRoot || object.transform().isChildOf(ownerRoot);
}

} // namespace Heliwing::Weapons
