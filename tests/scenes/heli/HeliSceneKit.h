// Helpers for flying the real helicopter scene headless: open a level as the level selection
// would leave it, find the current helicopter, and fly a level's course with a scripted pilot
// that only holds the keyboard's keys, as a child at the keyboard would.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/HelicopterPlayerController.h"
#include "game/progress/GameManager.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/heli/HeliLevels.h"
#include "tests/scenes/SceneTestKit.h"
#include "tests/support/GameTestHost.h"

namespace scenetest {

inline void openHeliLevel(testsupport::GameTestHost& host, int level) {
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetLevelNumber(level);
    _PlayerPrefs::SetCurrentLevelNumber(level);
    host.scenes().loadScene("RC Heli OI");
    host.advanceFrames(3);
}

// The live helicopters (the one flying, plus one being destroyed within the frame).
inline std::vector<Heliwing::Controllers::HelicopterPlayerController*> helicopters(engine::Host& host) {
    return host.findObjectsOfType<Heliwing::Controllers::HelicopterPlayerController>();
}
inline Heliwing::Controllers::HelicopterPlayerController* helicopter(engine::Host& host) {
    auto all = helicopters(host);
    return all.empty() ? nullptr : all.front();
}
inline Heliwing::PhysicsModel::HelicopterPhysicsModel* flightOf(Heliwing::Controllers::HelicopterPlayerController& h) {
    return dynamic_cast<Heliwing::PhysicsModel::HelicopterPhysicsModel*>(h.PhysicsModel.get());
}

inline bool heliLevelEnded() { return GameManager::Instance().win || GameManager::Instance().gameover; }

struct PilotStyle {
    // Fraction of full forward speed it keeps (an ordinary flight dawdles).
    float cruise = 1.0f;
};

// Flies the route point by point on the keys: Q/E turn toward the next point, W flies forward
// when roughly facing it, Space/C set the lift for the point's height (the HUD's "Up Force").
class HeliPilot {
public:
    HeliPilot(testsupport::TestHost& host, std::vector<engine::Vec3> route, PilotStyle style = {})
        : host_(host), input_(host.service<engine::Input>()), route_(std::move(route)), style_(style) {}

    void step() {
        auto* heli = helicopter(host_);
        auto* model = heli ? flightOf(*heli) : nullptr;
        if (!heli || !model) {
            release();
            host_.runFrame(testsupport::kFrame);
            return;
        }
        const engine::Vec3 pos = heli->transform().position();
        const engine::Vec3 flat{pos.x, 0, pos.z};
        while (next_ + 1 < route_.size() && reached(flat, next_)) ++next_;
        const engine::Vec3 target = route_[next_];
        engine::Vec3 to{target.x - pos.x, 0, target.z - pos.z};
        engine::Vec3 fwd = heli->transform().forward();
        fwd.y = 0;
        fwd = glm::normalize(fwd + engine::Vec3{0, 0, 1e-6f});
        // Positive: the point lies to the right (yaw grows turning right).
        const float error = glm::length(to) > 1e-3f
                                ? glm::degrees(std::atan2(fwd.z * to.x - fwd.x * to.z, glm::dot(fwd, to)))
                                : 0.0f;
        // The helicopter keeps turning after the key is let go: steer on where the heading
        // will be in a moment, which also counter-steers an overshoot. Rates are taken per
        // physics step (a frame may run none).
        const float yaw = glm::degrees(std::atan2(fwd.x, fwd.z));
        const float now = host_.time().fixedTime();
        if (hasLast_ && now > lastStep_) rate_ = wrap(yaw - lastYaw_) / (now - lastStep_);
        if (!hasLast_ || now > lastStep_) lastYaw_ = yaw, lastStep_ = now;
        hasLast_ = true;
        const float lead = error - 0.6f * rate_;
        input_.setKey(engine::Key::E, lead > 3);
        input_.setKey(engine::Key::Q, lead < -3);
        // The forward key ramps the stick; an ordinary pilot holds it only part-way.
        const bool facing = std::abs(error) < 30;
        input_.setKey(engine::Key::W, facing && model->hMove.y < style_.cruise);
        // Hover height is lift - 9.8 at full engine; flying forward pulls the nose (and the
        // helicopter) down a little, which the height error makes up for.
        const float wanted = target.y + 9.8f / std::max(model->EngineValue(), 0.1f) +
                             std::clamp(target.y - pos.y, -2.0f, 2.0f);
        input_.setKey(engine::Key::Space, model->CurrentHeightForce() < wanted - 0.15f);
        input_.setKey(engine::Key::C, model->CurrentHeightForce() > wanted + 0.15f);
        host_.runFrame(testsupport::kFrame);
    }

    template <class Done> bool flyUntil(Done done, double maxSeconds) {
        for (double t = 0; t < maxSeconds; t += testsupport::kFrame) {
            if (done()) break;
            step();
        }
        release();
        return done();
    }

    void release() {
        for (engine::Key k : {engine::Key::Q, engine::Key::E, engine::Key::W, engine::Key::Space, engine::Key::C})
            input_.setKey(k, false);
    }
    std::size_t waypoint() const { return next_; }

private:
    static float wrap(float degrees) {
        while (degrees > 180) degrees -= 360;
        while (degrees < -180) degrees += 360;
        return degrees;
    }
    // Close to the point, or past it along the leg toward the next one.
    bool reached(const engine::Vec3& flat, std::size_t i) const {
        const engine::Vec3 p{route_[i].x, 0, route_[i].z};
        if (glm::distance(flat, p) < 1.5f) return true;
        const engine::Vec3 q{route_[i + 1].x, 0, route_[i + 1].z};
        return glm::dot(flat - p, q - p) > 0 && i > 0;
    }

    testsupport::TestHost& host_;
    engine::Input& input_;
    std::vector<engine::Vec3> route_;
    PilotStyle style_;
    std::size_t next_ = 1;
    float lastYaw_ = 0;
    float lastStep_ = 0;
    float rate_ = 0;
    bool hasLast_ = false;
};

} // namespace scenetest
