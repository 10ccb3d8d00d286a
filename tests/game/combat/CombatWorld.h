// A headless helicopter test world: the game's host with a real Bullet world, a ground plane
// tagged "Ground", the helicopter's axes configured, an input controller with the helicopter's
// input model, and helpers that assemble a helicopter and turrets from the combat templates.
// One frame of 0.02 s is exactly one physics step.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/HelicopterAxes.h"
#include "game/combat/HelicopterInputModel.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/InputController.h"
#include "game/combat/PlayerController.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/heli/CombatPrefabs.h"
#include "tests/support/GameTestHost.h"

namespace combattest {

using namespace engine;
using Heliwing::Controllers::PlayerController;
using Heliwing::InputModel::HelicopterInputModel;
using Heliwing::InputModel::InputController;
using Heliwing::PhysicsModel::HelicopterPhysicsModel;

inline constexpr double kStep = 0.02;

// The base controller plus the flight model's initialisation with the helicopter's own object,
// which is what the helicopter's own controller adds on top of the base.
class FlyingController : public PlayerController {
public:
    void Initialize() override {
        PlayerController::Initialize();
        if (auto* model = PhysicsModel.get()) model->InitializeModel(object());
    }
};

// Writes down every action list the input controller hands out.
struct ActionRecorder {
    std::vector<ActionList> lists;
    int count(ActionCode code) const {
        int n = 0;
        for (const auto& l : lists)
            for (ActionCode c : l) n += c == code;
        return n;
    }
};

class CombatWorld {
public:
    explicit CombatWorld(int level = 2) {
        _PlayerPrefs::SetCurrentLevelNumber(level);
        Heliwing::InputModel::HelicopterAxes::Configure(input.axes());
        InputController::runtime.reset();
    }

    testsupport::GameTestHost host;
    Physics& physics = host.service<Physics>();
    Input& input = host.service<Input>();

    void steps(int n) { host.advanceFrames(n, kStep); }
    void seconds(double s) { steps(static_cast<int>(s / kStep + 0.5)); }

    // An object whose components, added by `fill`, awake together when it returns (as in a scene).
    Object& build(const std::string& name, const Vec3& position, const std::function<void(Object&)>& fill) {
        host.beginBuild();
        Object& o = host.createObject(name);
        o.transform().setPosition(position);
        fill(o);
        host.endBuild();
        return o;
    }

    // A static slab whose top face is at y = 0.
    Object& ground(float halfWidth = 300) {
        return build("Ground", {0, -0.5f, 0}, [&](Object& g) {
            g.setTag("Ground");
            g.addComponent<BoxCollider>(BoxColliderDesc{.size = {halfWidth * 2, 1, halfWidth * 2}});
        });
    }
    // An untagged landing pad with its top at `top`.
    Object& pad(const Vec3& top) {
        return build("Pad", top - Vec3{0, 0.25f, 0},
                     [](Object& p) { p.addComponent<BoxCollider>(BoxColliderDesc{.size = {6, 0.5f, 6}}); });
    }

    InputController& inputController(bool mobile = false) {
        InputController* controller = nullptr;
        build("Input", {}, [&](Object& o) {
            auto& model = o.addComponent<HelicopterInputModel>();
            controller = &o.addComponent<InputController>();
            controller->InputModel = &model;
            controller->isMobile = mobile;
        });
        return *controller;
    }
    ActionRecorder& record(InputController& controller) {
        controller.AcionPressed.subscribe([this](const ActionList& l) { recorder.lists.push_back(l); });
        return recorder;
    }

    // The combat body with the base player controller driving the flight model.
    Object& helicopter(const Vec3& position, const scenes::HelicopterBodyDesc& desc = {}) {
        return build("Helicopter", position, [&](Object& h) {
            scenes::BuildHelicopterBody(h, desc);
            h.addComponent<FlyingController>().PhysicsModelTemplate = scenes::HelicopterFlightModelTemplate();
        });
    }
    static HelicopterPhysicsModel* flight(Object& helicopter) {
        auto* pc = helicopter.getComponent<PlayerController>();
        return pc ? dynamic_cast<HelicopterPhysicsModel*>(pc->PhysicsModel.get()) : nullptr;
    }

    // Holds a named axis at a value (as an on-screen control would publish it).
    void holdAxis(const std::string& name, float value) {
        if (!input.virtualInput().axisExists(name)) input.virtualInput().registerAxis(name);
        input.virtualInput().setAxis(name, value);
    }
    void holdButton(const std::string& name, bool down) {
        if (!input.virtualInput().buttonExists(name)) input.virtualInput().registerButton(name);
        if (down)
            input.virtualInput().setButtonDown(name);
        else
            input.virtualInput().setButtonUp(name);
    }

    ActionRecorder recorder;
};

} // namespace combattest
