/*
 * Flattens the trees under the root canvases into nodes_, parents before children, with drawOrder_
 * holding the indices of the nodes that have a graphic. Drawing walks drawOrder_ forward and hit
 * tests walk it backward, so what is painted last is hit first. The queries follow raw pointers
 * kept in the nodes without checking them, so ensureCurrent has to run first whenever something
 * may have changed.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiLayout::ensureCurrent(const std::vector<Canvas*>& canvases, std::uint64_t generation, Vec2 screen) {
    // The canvas list itself is not compared, so whoever changes it must also raise the
    // generation. treesUnchanged comes last because it may walk all nodes.
    if (built_ && generation == builtGeneration_ && screen == builtScreen_ && treesUnchanged()) return;
    build(canvases, screen);
    builtGeneration_ = generation;
    builtScreen_ = screen;
    built_ = true;
    ++builds_;
    // Stamps are read after the build: the local positions it wrote back are part of what it saw.
    for (Node& n : nodes_)
        n.stamp = n.object->transform().changeStamp();
    checkedStamp_ = Transform::lastChangeStamp();
}

bool UiLayout::treesUnchanged() {
    if (Transform::lastChangeStamp() == checkedStamp_) return true;
    // Parents come before their children, so a removed child is seen through its parent's
    // count before its own entry is read.
    for (const Node& n : nodes_) {
        if (!n.alive) return false;
        const Transform& t = n.object->transform();
        // A new child has no node of its own, so it is noticed through its parent's entry.
        if (t.changeStamp() != n.stamp || t.children().size() != n.childCount) return false;
    }
    // Only transforms outside the UI trees changed; remembering the stamp spares later queries the
    // walk until another transform changes.
    checkedStamp_ = Transform::lastChangeStamp();
    return true;
}

void UiLayout::build(const std::vector<Canvas*>& canvases, Vec2 screen) {
    nodes_.clear();
    drawOrder_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Creation order breaks ties, so equal sort orders draw the same way every run.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        // Higher orders paint over lower ones: orders 5, 0, 0 with serials 3, 9, 4 are drawn as
        // serials 4, 9, 3.
        if (a->sortOrder() != b->sortOrder()) return a->sortOrder() < b->sortOrder();
        return a->object().serial() < b->object().serial();
    });
    std::vector<const Button*> buttons;
    for (Canvas* c : roots)
        visit(c->object(), -1, c->rootFrame(screen), true, c, buttons);

    // Buttons tinting a graphic on another object (rare) find it here.
    for (const Button* b : buttons) {
        // A null target matches nothing, since drawOrder_ lists only nodes with a graphic. When
        // several buttons here name the same graphic the last one visited wins, even over a button
        // on the graphic's own object.
        const Graphic* target = b->targetGraphic();
        for (int i : drawOrder_)
            if (nodes_[static_cast<std::size_t>(i)].graphic == target)
                nodes_[static_cast<std::size_t>(i)].tinter = b;
    }
}

void UiLayout::visit(Object& object, int parent, const UiFrame& parentFrame, bool groupsBlock,
                     const Canvas* canvas, std::vector<const Button*>& buttons) {
    Node node;
    node.object = &object;
    node.alive = object.ref();
    // Inactive children count too although they get no node, because treesUnchanged compares
    // against the same full list.
    node.childCount = object.transform().children().size();
    node.parent = parent;
    node.canvas = canvas;
    node.frame = parentFrame;
    RectTransform* rect = nullptr;
    const Button* button = nullptr;
    for (const auto& owned : object.components()) {
        // UI components are never behaviours: the game's scripts skip the dearer cast.
        if (owned->isBehaviour()) continue;
        auto* part = dynamic_cast<UiComponent*>(owned.get());
        if (!part) continue;
        // The static_casts rely on uiPart() naming the class the component really is.
        switch (part->uiPart()) {
        case UiPart::RectTransform:
            if (!rect) rect = static_cast<RectTransform*>(part);
            break;
        case UiPart::Canvas:
            // A switched-off canvas hides its tree; the root canvas is known to be on.
            if (!part->isActiveAndEnabled()) return;
            break;
        case UiPart::CanvasGroup:
            if (!node.group && part->isActiveAndEnabled()) node.group = static_cast<CanvasGroup*>(part);
            break;
        case UiPart::Graphic:
            if (!node.graphic && part->isActiveAndEnabled()) node.graphic = static_cast<Graphic*>(part);
            break;
        case UiPart::Button:
            if (!button && part->isActiveAndEnabled()) button = static_cast<const Button*>(part);
            break;
        }
    }
    if (button) {
        if (button->targetGraphic() == node.graphic)
            node.tinter = button;
        else
            buttons.push_back(button);
    }
    // The canvas's own object covers the screen whatever its rect says.
    if (rect && parent >= 0) {
        node.frame = rect->placeIn(parentFrame);
        rect->commit(parentFrame);
    }
    node.screenRect = node.frame.screenRect();
    // One group that does not block turns pointers off for its whole subtree, and a nested group
    // cannot turn them back on. The flag is passed by value, so siblings are unaffected.
    if (node.group) groupsBlock = groupsBlock && node.group->blocksRaycasts();
    node.catchesPointers = node.graphic && node.graphic->raycastTarget() && groupsBlock;

    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back(node);
    if (node.graphic) drawOrder_.push_back(index);
    // Children get a local copy: a reference into nodes_ would dangle once their own push_back
    // grows the vector.
    const UiFrame frame = node.frame;
    for (Transform* child : object.transform().children()) {
        Object& o = child->object();
        if (o.activeInHierarchy()) visit(o, index, frame, groupsBlock, canvas, buttons);
    }
}

std::vector<DrawItem> UiLayout::drawList() const {
    // Alphas are read now rather than at the build: fades change them every frame.
    std::vector<float> alpha(nodes_.size(), 1.0f);
    // One forward pass is enough because a parent's index is lower than its children's. A group at
    // 0.5 inside another at 0.5 gives its elements 0.25.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        float a = n.parent >= 0 ? alpha[static_cast<std::size_t>(n.parent)] : 1.0f;
        if (n.group) a *= n.group->alpha();
        alpha[i] = a;
    }
    std::vector<DrawItem> out;
    out.reserve(drawOrder_.size());
    for (int i : drawOrder_) {
        const Node& n = nodes_[static_cast<std::size_t>(i)];
        DrawItem item;
        item.graphic = n.graphic;
        item.canvas = n.canvas;
        item.rect = n.screenRect;
        item.pivot = n.frame.pivot();
        item.rotation = n.frame.rotation;
        item.scale = n.frame.scale.y;
        Color c = n.graphic->color();
        if (n.tinter) c = c * n.tinter->tint();
        c.a *= alpha[static_cast<std::size_t>(i)];
        item.color = c;
        out.push_back(item);
    }
    return out;
}

// Climbs from the graphic's object to the root canvas's object, which is still searched, and takes
// the first enabled handler in component order. If there is none, the hit still converts to true
// through its graphic.
UiHit UiLayout::hitOf(const Node& node) const {
    UiHit hit;
    hit.graphic = node.graphic;
    const Object* stop = node.canvas ? &node.canvas->object() : nullptr;
    for (const Transform* t = &node.object->transform(); t; t = t->parent()) {
        for (const auto& owned : t->object().components()) {
            Component* c = owned.get();
            if (!c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c)) {
                hit.handlerComponent = c;
                hit.handler = h;
                return hit;
            }
        }
        if (&t->object() == stop) break;
    }
    return hit;
}

UiHit UiLayout::raycast(Vec2 screen) const {
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        const Node& n = nodes_[static_cast<std::size_t>(*it)];
        // The search ends at the first catching graphic even if it has no handler, so a plain
        // panel shields the buttons beneath it.
        if (n.catchesPointers && n.screenRect.contains(screen)) return hitOf(n);
    }
    return {};
}

std::vector<UiHit> UiLayout::raycastAll(Vec2 screen) const {
    std::vector<UiHit> out;
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        const Node& n = nodes_[static_cast<std::size_t>(*it)];
        // Several hits can carry the same handler, when graphics under one button overlap at the
        // point.
        if (n.catchesPointers && n.screenRect.contains(screen)) out.push_back(hitOf(n));
    }
    return out;
}

} // namespace engine
