/*
 * Works out what the canvas groups on an object and its ancestors add up to: a product for alpha,
 * a logical and for the two flags. The three static queries share one walk up the transform
 * parents, which skips groups that are not active and enabled. Nothing is cached, so the next
 * query sees a setter's new value. With no group on the path the results stay at 1 and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace engine {
namespace {

template <class F> void forEachGroup(const Object& object, F&& visit) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (CanvasGroup* g : t->object().getComponents<CanvasGroup>())
            if (g->isActiveAndEnabled()) visit(*g);
}

} // namespace

CanvasGroup::CanvasGroup(const CanvasGroupDesc& d)
    : alpha_(std::clamp(d.alpha, 0.0f, 1.0f)), blocksRaycasts_(d.blocksRaycasts),
      interactable_(d.interactable) {}

void CanvasGroup::setAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::setBlocksRaycasts(bool on) {
    if (blocksRaycasts_ == on) return;
    blocksRaycasts_ = on;
    layoutChanged();
}

void CanvasGroup::setInteractable(bool on) {
    interactable_ = on;
}

float CanvasGroup::effectiveAlpha() const {
    float a = alpha_;
    // The walk starts at the parent so this group's own alpha is not multiplied in twice: 0.5 here
    // under a parent group of 0.5 gives 0.25.
    if (const Transform* p = transform().parent()) a *= alphaAt(p->object());
    return a;
}

float CanvasGroup::alphaAt(const Object& object) {
    float a = 1;
    forEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::interactableAt(const Object& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.interactable(); });
    return on;
}

bool CanvasGroup::blocksRaycastsAt(const Object& object) {
    bool on = true;
    forEachGroup(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
    return on;
}

} // namespace engine
