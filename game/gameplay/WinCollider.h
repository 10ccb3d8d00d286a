// The goal: a trigger volume that wins the level one second of game time after the player's
// vehicle enters it, and stops the vehicle where it is then.
#pragma once

#include "engine/core/Behaviour.h"

class WinCollider : public engine::Behaviour {
public:
    // True once this goal has fired.
    bool once = false;

protected:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    engine::Sequence ReachGoal(engine::Ref<engine::Object> entering);
};
