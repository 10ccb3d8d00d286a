// The weapons of an armed object (the player's helicopter, a turret): selects the current
// launcher, fires it on request and tells listeners when the selection changes.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/ActionModel.h"

namespace Heliwing::Weapons {

class WeaponLauncher;

class WeaponController : public Heliwing::PhysicsModel::ActionModel {
public:
    WeaponController();
    ~WeaponController() override;

    std::vector<std::string> TargetTag{"Enemy"};
    // In selection order; collected from the hierarchy when left empty.
    std::vector<engine::Ref<WeaponLauncher>> Weapons;
    int CurrentWeapon = 0;
    bool ShowCrosshair = false;
    engine::Event<> OnChangeCurrentWeapon;

    // Null when the index is out of range or the entry is gone.
    WeaponLauncher* GetCurrentWeapon() const;
    void SwitchWeaponUp();
    void SwitchWeaponDown();
    // Wraps both ways.
    void SwitchWeapon(int current);
    void ActivateCurrentWeapon(bool isActivate);
    void LaunchWeapon();
    // Stores the index (without selecting or notifying) and fires that launcher.
    void LaunchWeapon(int index);
    void ApplyPhysicActions(const ActionList& actions) override;

protected:
    void awake() override;
    void start() override { SwitchWeapon(0); }

private:
    WeaponLauncher* at(int index) const;
};

} // namespace Heliwing::Weapons
