/*
 * Binds each scene name to its build position and its builder function in the given registry; the
 * positions run from 0 without gaps or repeats, menus first.
 */
#include "scenes/GameScenes.h"

#include "engine/core/Host.h"
#include "scenes/boat/BoatRacingScene.h"
#include "scenes/car/CarScene.h"
#include "scenes/heli/HeliScene.h"
#include "scenes/menus/LevelSelectionScene.h"
#include "scenes/menus/MainMenuScene.h"

namespace scenes {

void registerGameScenes(engine::SceneRegistry& registry) {
    registry.add(kMainMenu, 0, buildMainMenu);
    registry.add(kLevelSelection, 1, buildLevelSelection);
    registry.add(kHeli, 2, buildHeliScene);
    registry.add(kBoat, 3, buildBoatRacing);
    registry.add(kCar, 4, buildCarScene);
}

} // namespace scenes
