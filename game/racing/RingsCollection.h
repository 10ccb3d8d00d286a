// A ring the player passes through: a counted ring ("Point") adds to the level's ring count and
// lights the next checkpoint of the level's chain ("CheckPoints" + level, child "CP" + n+1); the
// last ring ("FinalPoint") only goes away. Either way the ring is removed when passed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class RingsCollection : public engine::Behaviour {
public:
    // Set when this ring has been counted.
    bool once = false;
    // The checkpoint shown when this ring was counted, if the chain had one.
    engine::Ref<engine::Object> temp;

protected:
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
};
