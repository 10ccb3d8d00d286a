// Turns its object with the mouse for desktop play (and locks the pointer while it does).
#pragma once

#include "engine/core/Behaviour.h"

namespace Heliwing::Weapons {

class MouseLook : public engine::Behaviour {
public:
    enum class RotationAxes { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

    RotationAxes Axes = RotationAxes::MouseXAndY;
    float sensitivityX = 15;
    float sensitivityY = 15;
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -60;
    float maximumY = 60;
    float rotationX = 0;
    float rotationY = 0;

protected:
    void update() override;
};

} // namespace Heliwing::Weapons
