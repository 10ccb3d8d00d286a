// The helicopter scene's player helicopter: the combat kit's player helicopter (body, rigid
// body, colliders, alarm relay, hit points, minigun, rockets, rotors, exhaust, dust, rotor sound
// and its controller) with the rocket pods firing straight mini rockets, a launcher of homing
// missiles under the cabin, a deeper rotor hum, and the cabin and tail in a paint the scene's
// paint button changes.
#pragma once

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace scenes {

// `skin` is shared by every helicopter the spawn hub makes, so a new one keeps the paint.
engine::Prefab HeliScenePlayerTemplate(engine::MaterialPtr skin); // "PlayerHelicopter"

// The helicopter's paint: a material whose main texture the paint button cycles through
// `helicopterSkins()`.
engine::MaterialPtr helicopterSkinMaterial();
const std::vector<engine::TexturePtr>& helicopterSkins();

// The HUD's weapon icons, indexed as the HUD expects: 0 minigun, 1 mini rocket, 2 mortar,
// 3 rocket, 4 bomb, 5 standard gun.
const std::vector<engine::SpritePtr>& weaponIcons();

} // namespace scenes
