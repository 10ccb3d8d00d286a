// Base of the on-screen controls (joystick, slider, hold button, steering wheel): a UI pointer
// handler that publishes virtual axes and buttons while it is enabled, follows the one pointer
// that pressed it (other fingers pass it by), and lets go when that pointer lifts or the control
// is switched off. It needs a graphic that catches pointers on its object or below it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class VirtualAxis;
class VirtualButton;
class VirtualInput;

class OnScreenControl : public Behaviour, public PointerHandler {
public:
    bool isPressed() const { return pointer_.has_value(); }
    // Enabled on an active object and no enclosing canvas group forbids interaction.
    bool isInteractable() const;

    void onPointerDown(const PointerEventData& e) final;
    void onDrag(const PointerEventData& e) final;
    void onPointerUp(const PointerEventData& e) final;

protected:
    // Registers the control's names; called each time it is enabled.
    virtual void publish() = 0;
    // The control's own pointer went down / moved.
    virtual void pressed(const PointerEventData& e) = 0;
    virtual void dragged(const PointerEventData& e) = 0;
    // Its pointer lifted or was cancelled, or the control was switched off while held.
    virtual void released() = 0;

    // Registers a name (nothing for an empty one) until the control is switched off.
    VirtualAxis* claimAxis(const std::string& name);
    VirtualButton* claimButton(const std::string& name);
    VirtualInput& virtualInput() const;
    // The control on screen.
    UiFrame frame() const;

    void onEnable() override;
    void onDisable() override;

private:
    std::optional<int> pointer_;
    std::vector<std::string> axes_;
    std::vector<std::string> buttons_;
};

} // namespace engine
