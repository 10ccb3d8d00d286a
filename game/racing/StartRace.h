// The race start: a 3-2-1 countdown while three intro cameras cut in turn, then go: the main
// camera back, the lap and place read-outs and the driving controls on, the player's run
// recorded, the opponents' AI drivers on, the position markers shown and the game sped up.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class StartRace : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::Object>>;

    Objects aiCars;
    // Exactly the first three are used.
    Objects cameras;
    // Carries the UI text the countdown writes.
    engine::Ref<engine::Object> counter;
    engine::Ref<engine::Object> lapsText;
    engine::Ref<engine::Object> positionText;
    static inline engine::Ref<StartRace> Static;

    // The go step; the countdown's last step calls it.
    void StartAI();
    // Whether go has come (for the player's vehicle, held still until then).
    bool started() const { return started_; }

protected:
    void start() override;

private:
    engine::Sequence StartCountDown();
    void SetActive(const engine::Ref<engine::Object>& object, bool active);
    void ShowCount(int number, float r, float g, float b);
    engine::Object* Camera(int index);

    bool started_ = false;
};
