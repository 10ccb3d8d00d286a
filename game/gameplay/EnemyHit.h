// Loses the level one second of game time after the body carrying it collides with a dummy
// enemy (tag "DummyEnemy"), stopping that enemy's path mover where it stands. The vehicle itself
// is not frozen.
#pragma once

#include "engine/core/Behaviour.h"

class EnemyHit : public engine::Behaviour {
public:
    // True once this trigger has fired.
    bool once = false;

protected:
    void start() override;
    void onCollisionEnter(engine::Collision& collision) override;

private:
    engine::Sequence HitEnemy();
};
