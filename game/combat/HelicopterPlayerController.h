// The player helicopter's controller: the base controller's input and flight-model wiring, the
// flight model initialised on the helicopter itself, each step's actions also given to the
// weapons, and, after every physics step of the model, the effects and the HUD's flight
// readouts fed from the model's state.
#pragma once

#include "engine/core/Ref.h"
#include "game/combat/DustAirController.h"
#include "game/combat/ExhaustController.h"
#include "game/combat/HelicopterSoundController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/RotorController.h"

namespace Heliwing::Weapons {
class WeaponController;
}

namespace Heliwing::Controllers {

class HelicopterPlayerController : public PlayerController {
public:
    engine::Ref<Controllers::DustAirController> DustAirController;
    engine::Ref<Controllers::ExhaustController> ExhaustController;
    engine::Ref<HelicopterSoundController> HelicopterSound;
    engine::Ref<RotorController> MainRotorController;
    engine::Ref<RotorController> SubRotorController;
    engine::Ref<Heliwing::Weapons::WeaponController> WeaponController;

    void Initialize() override;
    void OnKeyPressed(const ActionList& actions) override;
    void Processing() override;

private:
    void Feed();
};

} // namespace Heliwing::Controllers
