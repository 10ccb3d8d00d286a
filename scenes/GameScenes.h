// The game's scenes by name and build position.
#pragma once

#include "engine/core/SceneManager.h"
#include "game/SceneNames.h"

namespace scenes {

// Short names for the scene builders; the names themselves live in game/SceneNames.h.
inline constexpr const char* kMainMenu = game::kMainMenuScene;
inline constexpr const char* kLevelSelection = game::kLevelSelectionScene;
inline constexpr const char* kHeli = game::kHeliScene;
inline constexpr const char* kBoat = game::kBoatScene;
inline constexpr const char* kCar = game::kCarScene;

// Registers the five scenes at build positions 0 to 4.
void registerGameScenes(engine::SceneRegistry& registry);

} // namespace scenes
