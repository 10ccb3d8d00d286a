// Keeps a card's drop shadow (a sibling drawn just before it) shown exactly while the card is:
// hiding a card or button on its own must not leave its shadow behind on the screen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace scenes {

class CardShadow : public engine::Behaviour {
public:
    engine::Ref<engine::Object> shadow;

protected:
    void onEnable() override { show(true); }
    void onDisable() override { show(false); }

private:
    void show(bool on) {
        if (engine::Object* s = shadow.get()) s->setActive(on);
    }
};

} // namespace scenes
