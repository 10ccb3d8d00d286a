/*
 * Keeps the rotor's angle itself and writes it over the chosen axis of the pose that start()
 * recorded.
 */
#include "game/combat/RotorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace Heliwing::Controllers {

void RotorController::SetRotarSpeed(float value) { _rotarSpeed = std::clamp(value, 0.0f, 3000.0f); }

void RotorController::start() {
    OriginalRotate = transform().localEulerAngles();
    SetRotarSpeed(StartRotarSpeed);
}

void RotorController::update() {
    // The wrap keeps the float small and precise: 350 plus 20 gives 10.
    rotateDegree = std::fmod(rotateDegree + _rotarSpeed * time().deltaTime(), 360.0f);
    engine::Vec3 angles = OriginalRotate;
    angles[static_cast<int>(RotateAxis)] = rotateDegree;
    transform().setLocalEulerAngles(angles);
}

} // namespace Heliwing::Controllers
