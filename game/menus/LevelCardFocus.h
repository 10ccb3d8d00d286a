// The level selection with the keys: the selected card and the keyboard focus are one and the same.
// While the focus rests on a level card that card is the selected level (its outline is the only
// highlight; no focus ring is drawn over it), a tapped card takes the focus, and Left and Right move
// card by card in level order, turning the page at its ends. Enter on a card is a tap (a locked
// level's popup, then).
#pragma once

#include <vector>

#include "engine/controls/FocusNavigator.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "game/menus/LevelSelection.h"

class LevelCardFocus : public engine::Behaviour {
public:
    engine::Ref<LevelSelection> selection;
    engine::Ref<engine::FocusNavigator> navigator;
    // The level cards, level N at index N-1 (set in the scene).
    std::vector<engine::Ref<engine::Button>> cards;
    int cardsPerPage = 4;

protected:
    void start() override;
    void update() override;

private:
    // The level of a card, or 0.
    int LevelOf(const engine::Button& button) const;
    bool Step(engine::Button& from, engine::Vec2 direction);

    int lastSelected_ = 0;
};
