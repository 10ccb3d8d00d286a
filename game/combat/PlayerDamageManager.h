// The player helicopter's hit points, with the rule that ends a helicopter level: touching an
// object tagged "Ground" costs GroundDamage and ends the level as lost through the gameplay screen.
#pragma once

#include "game/combat/DamageManager.h"

namespace engine {
class Collider;
}

namespace Heliwing::Weapons {

class PlayerDamageManager : public DamageManager {
public:
    int GroundDamage = 50;

protected:
    void onTriggerEnter(engine::Collider& other) override;

private:
    static void EndLevelOnGround();
};

} // namespace Heliwing::Weapons
