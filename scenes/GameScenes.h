// The game's scenes by name and build position.
#pragma once

#include "engine/core/SceneManager.h"

namespace scenes {

inline constexpr const char* kMainMenu = "0_MainMenu";
inline constexpr const char* kLevelSelection = "1_LevelSelection";
inline constexpr const char* kHeli = "RC Heli OI";
inline constexpr const char* kBoat = "Boat Racing";
inline constexpr const char* kCar = "RC Car OI";

// Registers the five scenes at build positions 0 to 4.
void registerGameScenes(engine::SceneRegistry& registry);

} // namespace scenes
