// Menus without a pointer: the arrow keys, a pad's D-pad or left stick move a focus ring between
// the buttons that can be pressed now, and Enter, Space or the pad's A press the focused one.
// Reachable buttons are interactable and the top-most thing where their centre is, so a dialog
// over a menu keeps the focus inside the dialog. The ring appears with the first navigation key
// (a mouse player never sees it) and starts on the biggest button (the menu's main choice).
// Moving picks the nearest button in that direction, favouring ones in line with the current.
// The back key stays the game's Escape (a pad's B arrives as Escape).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {

class Image;
class RectTransform;

class FocusNavigator : public Behaviour {
public:
    Button* focused() const { return focused_.get(); }
    // Shows the ring on `button` (null hides it).
    void focus(Button* button);
    // The buttons the keys can reach now, in creation order.
    std::vector<Button*> reachable() const;
    // The ring drawn around the focused button (its own canvas above the menus).
    Object* ring() const { return ring_.get(); }

    // Moves the focus one step in a screen direction (x right, y up); false when nothing lies that way.
    bool move(Vec2 direction);

    // A scene's own way through some of its buttons (cards in order): asked first for each step from
    // the focused button; true when it took the step itself (it may focus another button).
    std::function<bool(Button& from, Vec2 direction)> moveHook;
    // Buttons that show the focus with a highlight of their own (a level card's outline): the ring
    // stays off them, so the player sees one highlight.
    std::function<bool(const Button&)> ownHighlight;

protected:
    void awake() override;
    void update() override;

private:
    bool isReachable(const Button& button) const;
    Button* biggest(const std::vector<Button*>& buttons) const;
    void placeRing();
    Vec2 stickStep();

    Ref<Button> focused_;
    Ref<Object> ring_;
    Ref<Image> ringImage_;
    Ref<RectTransform> ringRect_;
    Vec2 stickHeld_{0, 0};
};

} // namespace engine
