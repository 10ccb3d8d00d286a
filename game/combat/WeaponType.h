// The kind of a weapon, for the HUD's icon.
#pragma once

namespace Heliwing::Weapons {

enum class WeaponType { Standard = 0, WeaponMinigun = 1, WeaponMortar = 2, WeaponMiniRocket = 3, WeaponRocket = 4, WeaponBomb = 5 };

} // namespace Heliwing::Weapons
