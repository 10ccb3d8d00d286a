// A trigger volume of the race course reporting to the race's lap counter: the start/finish
// line, the lap-progress reset, and the two check points of a lap.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class RacingGameplay;

class FinishLine : public engine::Behaviour {
public:
    enum class FinishType { finishLine = 0, reseter = 1, midline = 2, postFinish = 3 };

    engine::Ref<RacingGameplay> obj;
    FinishType colType = FinishType::finishLine;

protected:
    void onTriggerEnter(engine::Collider& other) override;
};
