/*
 * Keeps the focused card and the selected level in step in both directions. On each update it
 * compares the selection's level with the one last seen, so it can tell whether the selection or
 * the focus moved, and makes the other follow. Left and right moves arrive through a hook set on
 * the navigator in start and change both sides at once.
 */
#include "game/menus/LevelCardFocus.h"

void LevelCardFocus::start() {
    engine::FocusNavigator* nav = navigator.get();
    if (!nav) return;
    // The hooks test this Ref at each call; a null one makes them answer false.
    engine::Ref<LevelCardFocus> self(this);
    nav->moveHook = [self](engine::Button& from, engine::Vec2 direction) {
        LevelCardFocus* focus = self.get();
        return focus && focus->Step(from, direction);
    };
    nav->ownHighlight = [self](const engine::Button& button) {
        const LevelCardFocus* focus = self.get();
        return focus && focus->LevelOf(button) != 0;
    };
    if (const LevelSelection* s = selection.get()) lastSelected_ = s->levelNum;
}

int LevelCardFocus::LevelOf(const engine::Button& button) const {
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i].get() == &button) return static_cast<int>(i) + 1;
    return 0;
}

void LevelCardFocus::update() {
    LevelSelection* s = selection.get();
    engine::FocusNavigator* nav = navigator.get();
    if (!s || !nav) return;
    engine::Button* focused = nav->focused();
    const int focusedLevel = focused ? LevelOf(*focused) : 0;
    // This test must come first: after a tap the focus still rests on the old card, and the other
    // branch would select that card again.
    if (s->levelNum != lastSelected_) {
        // Chosen by a tap: the focus, if the keys are in use, follows it.
        const auto index = static_cast<std::size_t>(s->levelNum - 1);
        // A levelNum of 0 wraps to a huge index, which the size test rejects.
        if (focusedLevel != 0 && index < cards.size())
            if (engine::Button* card = cards[index].get(); card && card->object().activeInHierarchy()) nav->focus(card);
    } else if (focusedLevel != 0 && focusedLevel != s->levelNum) {
        s->SelectLevel(focusedLevel);
    }
    lastSelected_ = s->levelNum;
}

// Returns true for a move it has dealt with, including one past the first or last card, where
// nothing changes.
bool LevelCardFocus::Step(engine::Button& from, engine::Vec2 direction) {
    const int level = LevelOf(from);
    LevelSelection* s = selection.get();
    engine::FocusNavigator* nav = navigator.get();
    if (level == 0 || !s || !nav || direction.x == 0) return false;
    const int target = level + (direction.x > 0 ? 1 : -1);
    if (target < 1 || target > static_cast<int>(cards.size())) return true;
    // With 4 cards per page, going from level 4 to 5 gives (5 - 1) / 4 = 1, the second page.
    const int page = (target - 1) / cardsPerPage;
    // The page arrows' own operations turn the page: BtnLeft goes forward, BtnRight back.
    while (s->Counter < page) {
        const int was = s->Counter;
        s->BtnLeft();
        // An arrow that refuses to turn leaves Counter as it was; without this exit the loop would
        // never end.
        if (s->Counter == was) break;
    }
    while (s->Counter > page) {
        const int was = s->Counter;
        s->BtnRight();
        if (s->Counter == was) break;
    }
    engine::Button* card = cards[static_cast<std::size_t>(target - 1)].get();
    if (card) nav->focus(card);
    s->SelectLevel(target);
    // Recorded here so the next update does not take this step for a tap.
    lastSelected_ = target;
    return true;
}
