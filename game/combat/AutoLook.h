// Swings a gun head toward the nearest target in its cone without firing, and switches the
// manual mouse aiming off while it is in charge.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/combat/MouseLook.h"

namespace Heliwing::Weapons::AI {

class AutoLook : public engine::Behaviour {
public:
    engine::Ref<engine::Object> HeadBase;
    std::vector<std::string> TargetTag{"Enemy"};
    float Distance = 1000;
    float Smooth = 3;
    float AimDirection = 0.8f;
    std::vector<engine::Ref<Heliwing::Weapons::MouseLook>> MouseComponent;
    engine::Ref<engine::Object> target;
    float timeAIattack = 0;

    bool isAuto() const { return _isAuto; }
    // Enables the manual aiming behaviours when false, disables them when true.
    void setIsAuto(bool value);
    void LookProcessing();

protected:
    void awake() override { setIsAuto(true); }
    void update() override {
        if (_isAuto) LookProcessing();
    }

private:
    bool _isAuto = false;
};

} // namespace Heliwing::Weapons::AI
