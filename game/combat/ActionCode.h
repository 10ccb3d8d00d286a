// The helicopter's per-step action vocabulary: the input models produce lists of these codes,
// the flight model and the weapon controller switch on them. The values are fixed.
#pragma once

#include <cstdint>
#include <vector>

enum class ActionCode : std::int32_t {
    SpeedUpPressed = 0,
    SpeedDownPressed = 1,
    ForwardPressed = 2,
    BackPressed = 3,
    LeftPressed = 4,
    RightPressed = 5,
    TurnLeftPressed = 6,
    TurnRightPressed = 7,
    // Reserved: no input model produces it and every consumer ignores it.
    GunTurmPressed = 8,
    EngineUpSpeedPressed = 9,
    EngineDownSpeedPressed = 10,
    SlowTransform = 11,
    WeaponFire = 12,
    WeaponSwitchDown = 13,
    WeaponSwitchUp = 14,
};

// One physics step's actions, in the order the input model found them.
using ActionList = std::vector<ActionCode>;
