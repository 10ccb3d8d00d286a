// Helpers for driving the real car scene headless: open a level as the level selection would
// leave it, find the car, and drive its course with the scripted driver.
#pragma once

#include "game/gameplay/GamePlayScript.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/car/CarLevels.h"
#include "tests/scenes/car/CourseDriver.h"
#include "tests/scenes/SceneTestKit.h"

namespace scenetest {

// Loads the car scene for `level` with "Level" = `open` (at least the level), as a start from
// the level selection leaves the progress, and lets it settle for a few frames.
inline void openCarLevel(testsupport::GameTestHost& host, int level, int open = 0) {
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetLevelNumber(open > level ? open : level);
    _PlayerPrefs::SetCurrentLevelNumber(level);
    host.scenes().loadScene("RC Car OI");
    host.advanceFrames(3);
}

inline engine::Object& playerCar(engine::Host& host) { return *named(host, "PlayerCar"); }

inline CourseDriver driverFor(testsupport::GameTestHost& host, int level, DriveWith with = DriveWith::Keys,
                              DriveStyle style = {}) {
    return CourseDriver(host, playerCar(host), scenes::levels::carLevel(level)->route, with, style);
}

inline bool levelEnded() { return GameManager::Instance().win || GameManager::Instance().gameover; }

} // namespace scenetest
