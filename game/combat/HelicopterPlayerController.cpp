#include "game/combat/HelicopterPlayerController.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/UIGameController.h"
#include "game/combat/WeaponController.h"

namespace Heliwing::Controllers {

namespace {

void write(engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

std::string whole(float value) { return std::to_string(static_cast<int>(value)); }

} // namespace

void HelicopterPlayerController::Initialize() {
    PlayerController::Initialize();
    if (auto* model = PhysicsModel.get()) model->InitializeModel(object());
}

void HelicopterPlayerController::OnKeyPressed(const ActionList& actions) {
    PlayerController::OnKeyPressed(actions);
    if (auto* weapons = WeaponController.get()) weapons->ApplyPhysicActions(actions);
}

void HelicopterPlayerController::Processing() {
    PlayerController::Processing();
    Feed();
}

void HelicopterPlayerController::Feed() {
    auto* model = dynamic_cast<Heliwing::PhysicsModel::HelicopterPhysicsModel*>(PhysicsModel.get());
    if (!model) return;
    const float force = model->EngineForce();
    const float engineValue = model->EngineValue();
    if (auto* rotor = MainRotorController.get()) rotor->SetRotarSpeed(force * 40);
    if (auto* rotor = SubRotorController.get()) rotor->SetRotarSpeed(force * 20);
    if (auto* exhaust = ExhaustController.get()) exhaust->VisualizeExhaustAir(engineValue);
    if (auto* sound = HelicopterSound.get()) sound->ProgressAudio(engineValue);
    if (auto* dust = DustAirController.get()) {
        dust->engine = engineValue;
        dust->VisualizeDustGround(model->DistanceToGround(), model->PointToGround());
    }
    UIGameController* hud = UIGameController::runtime.get();
    if (!hud) return;
    write(hud->HeigthUpView, "To Ground [ " + whole(model->DistanceToGround()) + " ] m");
    write(hud->EngineForceView, "Engine [ " + whole(force) + " ] ");
    write(hud->UpDragView, "Up Force [ " + whole(model->CurrentHeightForce()) + " ] f");
    write(hud->HeigthView, "Heigth  [ " + whole(transform().position().y) + " ] m");
}

} // namespace Heliwing::Controllers
