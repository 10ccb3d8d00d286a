// The player's toy helicopter as a template for the spawn hub: the combat body (mesh, rigid
// body, colliders, alarm relay, hit points, weapons) with a minigun, unguided rockets and homing
// missiles, spinning main and tail rotors, two exhaust plumes, the dust its rotor wash kicks up
// near the ground, a synthesised rotor sound, and the controller that flies it.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"

namespace scenes {

engine::Prefab PlayerHelicopterTemplate(); // "PlayerHelicopter"

// The HUD's weapon icons, indexed as the HUD expects: 0 minigun, 1 mini rocket, 2 mortar,
// 3 rocket, 4 bomb, 5 standard gun.
const std::vector<engine::SpritePtr>& weaponIcons();

} // namespace scenes
