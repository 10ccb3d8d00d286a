// Drives the real race scenes headless: opens a race level, and steers the player's vehicle
// with held keys towards a point a few sensors ahead on the course (Up held all the time, or
// let go above a speed to hold it back).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "game/SceneNames.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/gameplay/Game_Controller.h"
#include "game/progress/_PlayerPrefs.h"
#include "game/racing/PlayerBehaviour.h"
#include "game/racing/Rankline_PositionSensor.h"
#include "game/racing/Rankline_Storage.h"
#include "game/racing/StartRace.h"
#include "kits/vehicles/VehicleController.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

namespace racetest {

// Frames of 1/30 s keep a long race quick to simulate.
inline constexpr double kRaceFrame = 1.0 / 30.0;

inline void openRace(testsupport::GameTestHost& host, int level) {
    _PlayerPrefs::SetCurrentLevelNumber(level);
    scenes::registerGameScenes(host.scenes().registry());
    host.scenes().loadScene(game::sceneForLevel(level));
    host.runFrame(kRaceFrame);
}

inline engine::Object& playerVehicle() { return *Game_Controller::Static->player; }

struct KeyDriver {
    testsupport::GameTestHost& host;
    // Up is let go above this speed (m/s): flat out by default.
    float speedCap = 1e9f;
    // Sensors ahead that it aims at.
    int lookAhead = 2;

    std::vector<engine::Vec3> course() const {
        std::vector<engine::Vec3> points;
        engine::Object* storageObject = host.find(Rankline_Storage::kObjectName);
        if (!storageObject) return points;
        for (const auto& s : storageObject->getComponent<Rankline_Storage>()->allPositionSensors)
            points.push_back(s->transform().position());
        return points;
    }

    // One frame of driving.
    void step() {
        auto& input = host.service<engine::Input>();
        std::vector<engine::Vec3> points = course();
        engine::Transform& t = playerVehicle().transform();
        engine::Vec3 p = t.position();
        int nearest = 0;
        float best = 1e30f;
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            float d = glm::distance(points[static_cast<std::size_t>(i)], p);
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        bool steerLeft = false, steerRight = false;
        if (!points.empty()) {
            engine::Vec3 target = points[static_cast<std::size_t>((nearest + lookAhead) % points.size())];
            engine::Vec3 f = t.forward(), to = target - p;
            float angle = std::atan2(f.z * to.x - f.x * to.z, f.x * to.x + f.z * to.z) * 57.2958f;
            steerRight = angle > 4;
            steerLeft = angle < -4;
        }
        auto* vehicle = playerVehicle().getComponent<kits::vehicles::VehicleController>();
        bool gas = !vehicle || vehicle->speed() < speedCap;
        input.setKey(engine::Key::UpArrow, gas);
        input.setKey(engine::Key::LeftArrow, steerLeft);
        input.setKey(engine::Key::RightArrow, steerRight);
        host.runFrame(kRaceFrame);
    }
    void release() {
        auto& input = host.service<engine::Input>();
        for (engine::Key k : {engine::Key::UpArrow, engine::Key::LeftArrow, engine::Key::RightArrow})
            input.setKey(k, false);
    }
    // Drives until `done` or `seconds` of real time; returns whether `done` came.
    template <class F> bool driveUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kRaceFrame) {
            if (done()) return true;
            step();
        }
        return done();
    }
};

} // namespace racetest
