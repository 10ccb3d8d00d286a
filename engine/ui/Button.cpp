/*
 * Pointer events only update two lists of pointer ids, those over the button and those pressing
 * it. The state is worked out from these lists on each request, and the tint follows from the
 * state, so neither is stored. Clicks and submits share one listener event and the same
 * interactable check.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiService.h"

namespace engine {
namespace {
bool has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
void add(std::vector<int>& ids, int id) {
    if (!has(ids, id)) ids.push_back(id);
}
} // namespace

Button::Button(const ButtonDesc& d) : interactable_(d.interactable), colors_(d.colors) {}

bool Button::isInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

Graphic* Button::targetGraphic() const {
    // Once a target has been set, even to null, the graphic on the button's own object is no
    // longer used.
    if (targetSet_) return target_.get();
    return getComponent<Graphic>();
}

void Button::setTargetGraphic(Graphic* graphic) {
    target_ = Ref<Graphic>(graphic);
    targetSet_ = true;
    layoutChanged();
}

SelectionState Button::state() const {
    // Must come before the next test, which also fails for a switched-off button and would report
    // it as disabled.
    if (!isActiveAndEnabled()) return SelectionState::Normal;
    if (!isInteractable()) return SelectionState::Disabled;
    // One pointer must be both pressing and over. If pointer 1 presses and slides off, the button
    // stops looking pressed, but its id stays listed, so sliding back shows it pressed again.
    for (int id : pressedBy_)
        if (has(over_, id)) return SelectionState::Pressed;
    return over_.empty() ? SelectionState::Normal : SelectionState::Highlighted;
}

Color Button::tint() const {
    Color c = colors_.normal;
    switch (state()) {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        c = colors_.highlighted;
        break;
    case SelectionState::Pressed:
        c = colors_.pressed;
        break;
    case SelectionState::Disabled:
        c = colors_.disabled;
        break;
    }
    return c * colors_.colorMultiplier;
}

UiRect Button::screenRect() const {
    auto* ui = host().findService<UiService>();
    return ui ? ui->screenRectOf(object()) : UiRect{};
}

void Button::onPointerEnter(const PointerEventData& e) {
    add(over_, e.pointerId);
}
void Button::onPointerExit(const PointerEventData& e) {
    std::erase(over_, e.pointerId);
}
void Button::onPointerDown(const PointerEventData& e) {
    add(pressedBy_, e.pointerId);
}
void Button::onPointerUp(const PointerEventData& e) {
    std::erase(pressedBy_, e.pointerId);
}

void Button::onPointerClick(const PointerEventData&) {
    // Checked at the release, so a button switched off or made non-interactable while held
    // does not fire.
    if (isInteractable()) onClick_.invoke();
}

void Button::submit() {
    if (isInteractable()) onClick_.invoke();
}

void Button::onDisable() {
    // An id left here would make the button look highlighted or pressed when it is enabled again.
    pressedBy_.clear();
    over_.clear();
    UiComponent::onDisable();
}

} // namespace engine
