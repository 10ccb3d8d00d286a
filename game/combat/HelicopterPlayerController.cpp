/*
 * Drives one helicopter from its flight model: input moves the model first and then reaches the
 * weapons, and after the model has run, its state is pushed out to the effects and the HUD. Data
 * flows one way, from model to displays, and a reference that is not set is skipped without
 * stopping the rest.
 */
#include "game/combat/HelicopterPlayerController.h"

#include <string>

#include "engine/core/Object.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/UIGameController.h"

namespace Heliwing::Controllers {
namespace {

// The cast cuts the fraction toward zero: 12.9 shows as 12.
void readout(const engine::Ref<engine::Text>& text, const std::string& before, float value, const std::string& after) {
    if (auto* t = text.get()) t->setText(before + std::to_string(static_cast<int>(value)) + after);
}

} // namespace

void HelicopterPlayerController::Initialize() {
    PlayerController::Initialize();
    // Must follow the base call, which may replace PhysicsModel with a fresh copy; this object
    // holds the body that copy will drive.
    if (auto* model = PhysicsModel.get()) model->InitializeModel(object());
}

void HelicopterPlayerController::OnKeyPressed(const ActionList& actions) {
    PlayerController::OnKeyPressed(actions);
    if (auto* weapons = WeaponController.get()) weapons->ApplyPhysicActions(actions);
}

void HelicopterPlayerController::Processing() {
    PlayerController::Processing();
    // Runs after the base has stepped the model, so the displays show this step's state.
    Feed();
}

void HelicopterPlayerController::Feed() {
    auto* model = dynamic_cast<Heliwing::PhysicsModel::HelicopterPhysicsModel*>(PhysicsModel.get());
    // With another kind of flight model the vehicle still flies, but nothing is fed.
    if (!model) return;
    const float force = model->engineForce;
    const float value = model->EngineValue();
    if (auto* rotor = MainRotorController.get()) rotor->SetRotarSpeed(force * 40);
    if (auto* rotor = SubRotorController.get()) rotor->SetRotarSpeed(force * 20);
    if (auto* exhaust = ExhaustController.get()) exhaust->VisualizeExhaustAir(value);
    if (auto* sound = HelicopterSound.get()) sound->ProgressAudio(value);
    if (auto* dust = DustAirController.get()) {
        dust->engine = value;
        dust->VisualizeDustGround(model->distanceToGround, model->pointToGround);
    }
    if (UIGameController* hud = UIGameController::runtime.get()) {
        readout(hud->HeigthUpView, "To Ground [ ", model->distanceToGround, " ] m");
        readout(hud->EngineForceView, "Engine [ ", force, " ] ");
        readout(hud->UpDragView, "Up Force [ ", model->currentHeightForce, " ] f");
        readout(hud->HeigthView, "Heigth  [ ", transform().position().y, " ] m");
    }
}

} // namespace Heliwing::Controllers
