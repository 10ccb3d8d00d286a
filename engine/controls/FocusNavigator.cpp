/*
 * Moves a focus between on-screen buttons from arrow keys, gamepad buttons and a stick, and marks
 * the focused button with a pulsing ring. Each update turns input into a step, replaces a focused
 * button that can no longer be reached, then moves the focus or submits the button, and places the
 * ring last. A move scores the reachable buttons by where their screen centres lie. The focus is
 * held as a reference that can read null, so it is fetched and checked before use.
 */
#include "engine/controls/FocusNavigator.h"

#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/ShapeTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine {
namespace {

constexpr int ringSortOrder = 90;
constexpr float ringPadding = 8;
constexpr float stickThreshold = 0.5f;

bool any(const Input& in, std::initializer_list<Key> keys) {
    for (Key k : keys)
        if (in.getKeyDown(k)) return true;
    return false;
}

// D-pad buttons as SDL's game controllers number them.
constexpr int padUp = 11, padDown = 12, padLeft = 13, padRight = 14;

} // namespace

void FocusNavigator::awake() {
    Object& ring = host().createObject("FocusRing");
    ring.setLayer(5);
    ring.addComponent<Canvas>(CanvasDesc{.sortOrder = ringSortOrder, .scaleMode = CanvasScaleMode::ConstantPixelSize});
    ring.addComponent<RectTransform>(RectTransformDesc::stretched());
    Object& outline = host().createObject("Ring", &ring.transform());
    outline.setLayer(5);
    // Anchors and pivot sit at the corner (0, 0) on a constant-pixel canvas, so placeRing can
    // assign screen rectangle coordinates directly.
    ringRect_ = outline.addComponent<RectTransform>(
        RectTransformDesc{.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .sizeDelta = {0, 0}});
    // The ring must not take raycasts: it lies over the focused button, and isReachable would hit
    // it instead of the button.
    ringImage_ = outline.addComponent<Image>(ImageDesc{.sprite = ShapeTextures::roundedRing(30, 7),
                                                       .color = Color{1.0f, 0.55f, 0.10f, 1},
                                                       .type = ImageType::Sliced,
                                                       .raycastTarget = false});
    outline.setActive(false);
    ring_ = ring;
}

// The raycast at the button's centre must come back to this same button, so one whose centre is
// covered by a dialog is refused even though it is interactable.
bool FocusNavigator::isReachable(const Button& b) const {
    if (!b.isInteractable() || !b.navigable()) return false;
    auto* ui = host().findService<UiService>();
    if (!ui) return false;
    const UiRect r = ui->screenRectOf(b.object());
    if (r.width() <= 0 || r.height() <= 0) return false;
    const UiHit hit = ui->raycast(r.center());
    return hit && hit.handlerComponent == &b;
}

std::vector<Button*> FocusNavigator::reachable() const {
    std::vector<Button*> out;
    for (Button* b : host().findObjectsOfType<Button>())
        if (isReachable(*b)) out.push_back(b);
    return out;
}

// Null for an empty list. A later button has to be larger by more than 0.001, so among equals the
// first in the list wins.
Button* FocusNavigator::biggest(const std::vector<Button*>& buttons) const {
    auto& ui = host().service<UiService>();
    Button* best = nullptr;
    float bestArea = -1;
    for (Button* b : buttons) {
        const UiRect r = ui.screenRectOf(b->object());
        const float area = r.width() * r.height();
        if (area > bestArea + 1e-3f) best = b, bestArea = area;
    }
    return best;
}

// Null clears the focus, and placeRing then hides the ring.
void FocusNavigator::focus(Button* button) {
    focused_ = Ref<Button>(button);
    placeRing();
}

// The direction must not be zero, because it is normalized. Without a usable focus the move is
// spent on picking the biggest button.
bool FocusNavigator::move(Vec2 direction) {
    const std::vector<Button*> candidates = reachable();
    Button* current = focused_.get();
    if (!current || !isReachable(*current)) {
        focus(biggest(candidates));
        return focused_.get() != nullptr;
    }
    // The hook goes first; when it returns true the search below is skipped and the focus is left
    // as the hook set it.
    if (moveHook && moveHook(*current, direction)) return true;
    auto& ui = host().service<UiService>();
    const Vec2 from = ui.screenRectOf(current->object()).center();
    const Vec2 d = glm::normalize(direction);
    Button* best = nullptr;
    // First within 60 degrees of the direction; failing that, anything on that side (a link
    // above and between two buttons is still "up" from either).
    for (const float widest : {1.75f, 1e9f}) {
        float bestScore = 1e30f;
        for (Button* b : candidates) {
            if (b == current) continue;
            const Vec2 offset = ui.screenRectOf(b->object()).center() - from;
            const float along = glm::dot(offset, d);
            const float across = std::abs(offset.x * d.y - offset.y * d.x);
            if (along <= 1 || across > along * widest) continue;
            // In line beats nearer but off to the side.
            const float score = along + across * 2.5f;
            if (score < bestScore) best = b, bestScore = score;
        }
        if (best) break;
    }
    if (!best) return false;
    focus(best);
    return true;
}

// Readings of 0.3, 0.6, 0.7 on an axis give one step, at 0.6. The axis must be read below the
// threshold again before it can step anew.
Vec2 FocusNavigator::stickStep() {
    const Input& in = host().service<Input>();
    const Vec2 stick{in.gamepadAxis(0), -in.gamepadAxis(1)}; // the stick's y grows downwards
    Vec2 step{0, 0};
    // One step each time the stick crosses the threshold, not one per frame it is held.
    for (int axis = 0; axis < 2; ++axis) {
        const float v = stick[axis];
        const float was = stickHeld_[axis];
        if (std::abs(v) >= stickThreshold && std::abs(was) < stickThreshold) step[axis] = v > 0 ? 1.0f : -1.0f;
        stickHeld_[axis] = v;
    }
    return step;
}

void FocusNavigator::update() {
    const Input& in = host().service<Input>();
    Vec2 step = stickStep();
    if (any(in, {Key::UpArrow}) || in.getKeyDown(joystickButtonKey(padUp))) step.y = 1;
    if (any(in, {Key::DownArrow}) || in.getKeyDown(joystickButtonKey(padDown))) step.y = -1;
    if (any(in, {Key::LeftArrow}) || in.getKeyDown(joystickButtonKey(padLeft))) step.x = -1;
    if (any(in, {Key::RightArrow}) || in.getKeyDown(joystickButtonKey(padRight))) step.x = 1;
    const bool submit = any(in, {Key::Return, Key::KeypadEnter, Key::Space}) || in.getKeyDown(joystickButtonKey(0));

    Button* current = focused_.get();
    if (current && !isReachable(*current)) {
        // A dialog opened over it, or it went away: the focus moves into what is on top now.
        focused_.reset();
        focus(biggest(reachable()));
        // Read again so that a step or submit in this same frame acts on the new button.
        current = focused_.get();
    }
    if (step.x != 0 || step.y != 0) {
        if (!current) {
            focus(biggest(reachable()));
        } else {
            // Mostly one way: the larger component decides.
            if (std::abs(step.x) >= std::abs(step.y)) step.y = 0;
            else step.x = 0;
            move(step);
        }
    } else if (submit && current) {
        current->submit();
    } else if (submit && !current) {
        // With nothing focused, the first submit only chooses a button and does not press it.
        focus(biggest(reachable()));
    }
    placeRing();
}

void FocusNavigator::placeRing() {
    Object* ring = ring_.get();
    RectTransform* rect = ringRect_.get();
    if (!ring || !rect) return;
    Object& outline = rect->object();
    Button* current = focused_.get();
    auto* ui = host().findService<UiService>();
    if (!current || !ui || (ownHighlight && ownHighlight(*current))) {
        if (outline.activeSelf()) outline.setActive(false);
        return;
    }
    const UiRect r = ui->screenRectOf(current->object());
    // A gentle pulse, so the eye finds it.
    const float pulse = 0.5f + 0.5f * std::sin(host().time().realtimeSinceStartup() * 5.0f);
    // The padding swings between 8 and 11. At 8, a button at (100, 50) sized 200 by 40 gets a ring
    // at (92, 42) sized 216 by 56.
    const float pad = ringPadding + 3 * pulse;
    rect->setAnchoredPosition(r.min - Vec2(pad));
    rect->setSizeDelta(r.size() + Vec2(2 * pad));
    if (Image* image = ringImage_.get()) image->setColor(Color{1.0f, 0.55f + 0.15f * pulse, 0.10f, 1});
    if (!outline.activeSelf()) outline.setActive(true);
}

} // namespace engine
