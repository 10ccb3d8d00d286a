// The player helicopter's controller: gives each step's actions to the flight model, then the
// weapons, runs the flight model every physics step and feeds the rotors, exhaust, rotor sound,
// dust and the HUD's flight readouts from its state.
#pragma once

#include "engine/core/Ref.h"
#include "game/combat/DustAirController.h"
#include "game/combat/ExhaustController.h"
#include "game/combat/HelicopterSoundController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/RotorController.h"
#include "game/combat/WeaponController.h"

namespace Heliwing::Controllers {

class HelicopterPlayerController : public PlayerController {
public:
    engine::Ref<Heliwing::Controllers::DustAirController> DustAirController;
    engine::Ref<Heliwing::Controllers::ExhaustController> ExhaustController;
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
