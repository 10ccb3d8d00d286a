/*
 * Hands the registry the builder of each of the five scenes, together with its name and a fixed
 * build position from 0 to 4, without calling any builder here.
 */
#include "scenes/GameScenes.h"

#include "engine/core/Host.h"
#include "scenes/BoatRacingScene.h"
#include "scenes/CarScene.h"
#include "scenes/GameplayScenes.h"
#include "scenes/HeliScene.h"
#include "scenes/LevelSelectionScene.h"
#include "scenes/MainMenuScene.h"

namespace scenes {

void registerGameScenes(engine::SceneRegistry& registry) {
    registry.add(kMainMenu, 0, buildMainMenu);
    registry.add(kLevelSelection, 1, buildLevelSelection);
    registry.add(kHeli, 2, buildHeliScene);
    registry.add(kBoat, 3, buildBoatRacing);
    registry.add(kCar, 4, buildCarScene);
}

} // namespace scenes
