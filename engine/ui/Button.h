// A clickable button: a press and a release over it call its click listeners, while it is
// interactable, enabled on an active object and no enclosing canvas group forbids it. Its state
// (normal, highlighted under the mouse, pressed, disabled) tints its target graphic.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiComponent.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

struct ButtonDesc {
    bool interactable = true;
    ColorBlock colors{};
};

class Button : public UiComponent, public PointerHandler {
public:
    explicit Button(const ButtonDesc& desc = {});
    UiPart uiPart() const override { return UiPart::Button; }

    // Clicks it as a tap would (the keyboard's Enter, a pad's A): only while interactable.
    void submit();

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable, enabled on an active object, and every enclosing canvas group interactable.
    bool isInteractable() const;
    // Whether the keys' focus ring may land on it (FocusNavigator); an ad's banner keeps out of it.
    bool navigable() const { return navigable_; }
    void setNavigable(bool on) { navigable_ = on; }

    // Called on every click, in the order added; may add or remove listeners, load scenes,
    // create or destroy objects.
    Event<>& onClick() { return onClick_; }

    const ColorBlock& colors() const { return colors_; }
    void setColors(const ColorBlock& colors) { colors_ = colors; }
    // The graphic the state tints: the one set here, else the graphic on the button's object.
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);

    // A switched-off button shows normal: it is not drawn as disabled, it just does nothing.
    SelectionState state() const;
    Color tint() const;

    // On screen; empty when the button is under no canvas.
    UiRect screenRect() const;

    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;

protected:
    // Pointers that were on it are forgotten, so it comes back in its normal state.
    void onDisable() override;

private:
    bool interactable_;
    bool navigable_ = true;
    ColorBlock colors_;
    Event<> onClick_;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    std::vector<int> pressedBy_;
    std::vector<int> over_;
};

} // namespace engine
