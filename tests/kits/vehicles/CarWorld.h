// A real physics world for the car tests: a headless host, flat ground, and a toy car on it.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicles/CarController.h"
#include "kits/vehicles/ToyCarBuilder.h"
#include "tests/support/TestHost.h"

namespace cartest {

// The car's origin stands this high over the ground when its wheels just touch.
inline constexpr float kStartHeight = 0.25f;

class CarWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ground = &host.createObject("Ground");
        ground->setTag("Ground");
        engine::BoxColliderDesc g;
        g.size = {400, 1, 400};
        g.centre = {0, -0.5f, 0};
        ground->addComponent<engine::BoxCollider>(g);
    }

    // A car at `position` (its wheels just touching flat ground at y = 0), left to settle.
    engine::Object& placeCar(kits::vehicles::ToyCarParams params = {}, double settleSeconds = 1.0) {
        if (params.position == engine::Vec3{0, 0, 0}) params.position = {0, kStartHeight, 0};
        car = &kits::vehicles::buildToyCar(host, params);
        controller = car->getComponent<kits::vehicles::CarController>();
        body = car->getComponent<engine::Rigidbody>();
        host.advanceSeconds(settleSeconds);
        return *car;
    }

    engine::Input& input() { return host.service<engine::Input>(); }
    void hold(engine::Key key, bool down = true) { input().setKey(key, down); }
    void drive(double seconds) { host.advanceSeconds(seconds); }
    engine::Vec3 position() const { return car->transform().position(); }
    engine::Vec3 forward() const { return car->transform().forward(); }
    float heading() const {
        const engine::Vec3 f = forward();
        return glm::degrees(std::atan2(f.x, f.z)); // positive turned right
    }
    float speed() const { return controller->speed(); }

    testsupport::TestHost host;
    engine::Object* ground = nullptr;
    engine::Object* car = nullptr;
    kits::vehicles::CarController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
};

} // namespace cartest
