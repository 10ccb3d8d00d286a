// Fades, blocks or disables a whole UI subtree at once: its alpha multiplies into every graphic
// below it (nested groups multiply), with blocksRaycasts off its graphics let pointers through
// to what lies beneath, and with interactable off no button or control below it reacts.
// A group whose component is switched off has no effect.
#pragma once

#include "engine/ui/UiComponent.h"

namespace engine {

class Object;

struct CanvasGroupDesc {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

class CanvasGroup : public UiComponent {
public:
    explicit CanvasGroup(const CanvasGroupDesc& desc = {});
    UiPart uiPart() const override { return UiPart::CanvasGroup; }

    float alpha() const { return alpha_; }
    // Clamped to 0..1. Alpha only fades: a fully clear group still blocks pointers.
    void setAlpha(float alpha);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on);
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    // This group's alpha times that of every enclosing group.
    float effectiveAlpha() const;

    // The enabled groups on `object` and its ancestors, combined.
    static float alphaAt(const Object& object);
    static bool interactableAt(const Object& object);
    static bool blocksRaycastsAt(const Object& object);

private:
    float alpha_;
    bool blocksRaycasts_;
    bool interactable_;
};

} // namespace engine
