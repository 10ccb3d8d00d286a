/*
 * Tracks the single pointer holding a control by its id and hands press, drag and release to the
 * subclass. Enabling publishes the names; disabling releases a held control and then unregisters
 * them.
 */
#include "engine/controls/OnScreenControl.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiService.h"

namespace engine {

bool OnScreenControl::isInteractable() const {
    return isActiveAndEnabled() && CanvasGroup::interactableAt(object());
}

void OnScreenControl::onPointerDown(const PointerEventData& e) {
    // A second finger, or a press on a control that is not interactable, is ignored.
    if (pointer_ || !isInteractable()) return;
    pointer_ = e.pointerId;
    pressed(e);
}

void OnScreenControl::onDrag(const PointerEventData& e) {
    if (pointer_ == e.pointerId) dragged(e);
}

void OnScreenControl::onPointerUp(const PointerEventData& e) {
    if (pointer_ != e.pointerId) return;
    // Cleared first, so isPressed() is already false inside released().
    pointer_.reset();
    released();
}

VirtualInput& OnScreenControl::virtualInput() const {
    return host().service<Input>().virtualInput();
}

VirtualAxis* OnScreenControl::claimAxis(const std::string& name) {
    if (name.empty()) return nullptr;
    // Remembered so that onDisable can unregister it.
    axes_.push_back(name);
    return &virtualInput().registerAxis(name);
}

VirtualButton* OnScreenControl::claimButton(const std::string& name) {
    if (name.empty()) return nullptr;
    buttons_.push_back(name);
    return &virtualInput().registerButton(name);
}

UiFrame OnScreenControl::frame() const {
    auto& ui = host().service<UiService>();
    return ui.frameOf(object()).value_or(UiFrame{});
}

void OnScreenControl::onEnable() {
    publish();
}

void OnScreenControl::onDisable() {
    // Must come before unregistering: released() may still write to the claimed axes and buttons.
    if (pointer_) {
        pointer_.reset();
        released();
    }
    // At host shutdown the input service may already be gone; then there is nothing to undo.
    if (auto* input = host().findService<Input>()) {
        for (const std::string& name : axes_)
            input->virtualInput().unregisterAxis(name);
        for (const std::string& name : buttons_)
            input->virtualInput().unregisterButton(name);
    }
    // publish() claims the names again on the next enable, so keeping them would list them twice.
    axes_.clear();
    buttons_.clear();
}

} // namespace engine
