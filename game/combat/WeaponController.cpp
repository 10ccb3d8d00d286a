/*
 * Holds an index into Weapons and acts on the launcher it names. Selection runs through
 * SwitchWeapon(), which moves OnActive from the old launcher to the new one and then notifies;
 * firing calls Shoot(). Lookups by index go through at(), so an empty list or a launcher that is
 * gone yields null and is skipped.
 */
#include "game/combat/WeaponController.h"

#include "game/combat/WeaponLauncher.h"

namespace Heliwing::Weapons {

WeaponController::WeaponController() = default;
WeaponController::~WeaponController() = default;

WeaponLauncher* WeaponController::at(int index) const {
    if (index < 0 || index >= static_cast<int>(Weapons.size())) return nullptr;
    return Weapons[static_cast<std::size_t>(index)].get();
}

void WeaponController::awake() {
    auto share = [this] {
        for (auto& w : Weapons)
            if (WeaponLauncher* launcher = w.get()) {
                launcher->TargetTag = TargetTag;
                launcher->ShowCrosshair = ShowCrosshair;
            }
    };
    // A list set beforehand keeps its order; the hierarchy is searched only when it is empty.
    if (!Weapons.empty()) {
        share();
        return;
    }
    std::vector<WeaponLauncher*> found = getComponentsInChildren<WeaponLauncher>();
    if (found.empty()) return;
    for (WeaponLauncher* launcher : found) Weapons.emplace_back(launcher);
    share();
    SwitchWeapon(0);
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const { return at(CurrentWeapon); }

void WeaponController::SwitchWeaponUp() { SwitchWeapon(CurrentWeapon + 1); }
void WeaponController::SwitchWeaponDown() { SwitchWeapon(CurrentWeapon - 1); }

void WeaponController::SwitchWeapon(int current) {
    ActivateCurrentWeapon(false);
    const int count = static_cast<int>(Weapons.size());
    // Steps past either end wrap: with three weapons, 3 becomes 0 and -1 becomes 2. With none, the
    // index stays out of range and at() gives null.
    CurrentWeapon = current;
    if (current < 0) CurrentWeapon = count - 1;
    if (current >= count) CurrentWeapon = 0;
    ActivateCurrentWeapon(true);
    // Notified last, so listeners already read the new weapon from GetCurrentWeapon().
    OnChangeCurrentWeapon.invoke();
}

void WeaponController::ActivateCurrentWeapon(bool isActivate) {
    if (WeaponLauncher* launcher = at(CurrentWeapon)) launcher->OnActive = isActivate;
}

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* launcher = at(CurrentWeapon)) launcher->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
    CurrentWeapon = index;
    // Shoot() does not check OnActive, so this also fires a launcher that is not selected.
    if (WeaponLauncher* launcher = at(index)) launcher->Shoot();
}

void WeaponController::ApplyPhysicActions(const ActionList& actions) {
    // Handled in list order: a switch ahead of a fire in the same list fires the new weapon.
    for (ActionCode code : actions) {
        switch (code) {
        case ActionCode::WeaponSwitchUp: SwitchWeapon(CurrentWeapon + 1); break;
        case ActionCode::WeaponSwitchDown: SwitchWeapon(CurrentWeapon - 1); break;
        case ActionCode::WeaponFire: LaunchWeapon(); break;
        default: break;
        }
    }
}

} // namespace Heliwing::Weapons
