/*
 * Adds mouse movement to two stored angles each frame and writes them as the object's local
 * rotation with zero roll. The stored angles are the source, so a turn made elsewhere on a driven
 * axis is overwritten at the next update.
 */
#include "game/combat/MouseLook.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/input/Input.h"
#include "game/combat/MouseLock.h"

namespace Heliwing::Weapons {

void MouseLook::update() {
    MouseLock::SetMouseLocked(true);
    const auto& input = host().service<engine::Input>();
    auto turnX = [&] {
        // The sum stops at its limits and does not wrap: 359 plus 3 stays at 360.
        rotationX = std::clamp(rotationX + input.getAxis("Mouse X") * sensitivityX, minimumX, maximumX);
    };
    auto turnY = [&] {
        rotationY = std::clamp(rotationY + input.getAxis("Mouse Y") * sensitivityY, minimumY, maximumY);
    };
    const engine::Vec3 current = transform().localEulerAngles();
    switch (Axes) {
    case RotationAxes::MouseXAndY:
        turnX();
        turnY();
        transform().setLocalEulerAngles({-rotationY, rotationX, 0});
        break;
    case RotationAxes::MouseX:
        turnX();
        // The axis the mouse does not drive keeps its current angle.
        transform().setLocalEulerAngles({current.x, rotationX, 0});
        break;
    case RotationAxes::MouseY:
        turnY();
        transform().setLocalEulerAngles({-rotationY, current.y, 0});
        break;
    }
}

} // namespace Heliwing::Weapons
