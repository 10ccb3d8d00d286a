/*
 * Keeps one record per pointer id and turns events into enter, exit, down, drag, up and click
 * calls. A raycast finds the handler now under the pointer, and moveOver compares it with the
 * stored one, sending exit before enter. A handler's raw pointer is called only after live() has
 * checked its component, because an earlier callback may have destroyed or disabled it. On release
 * the order is up, click, then exit and enter.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/ui/UiService.h"

namespace engine {

PointerHandler* PointerRouter::Target::live() const {
    Component* c = component.get();
    return c && c->isActiveAndEnabled() ? handler : nullptr;
}

bool PointerRouter::Target::same(const Target& other) const {
    // Two empty targets do not count as the same, so pressing and releasing over nothing is no
    // click; moveOver tests for that pair separately.
    return component.get() != nullptr && component == other.component;
}

PointerRouter::Target PointerRouter::targetOf(const UiHit& hit) {
    if (!hit.handler) return {};
    return {Ref<Component>(hit.handlerComponent), hit.handler};
}

// Adds a record for an unknown id. The reference holds only until pointers_ gains or loses an
// entry.
PointerRouter::Pointer& PointerRouter::pointer(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    Pointer& p = pointers_.emplace_back();
    p.id = id;
    return p;
}

void PointerRouter::forget(int id) {
    std::erase_if(pointers_, [&](const Pointer& p) { return p.id == id; });
}

bool PointerRouter::isDown(int id) const {
    return std::any_of(pointers_.begin(), pointers_.end(),
                       [&](const Pointer& p) { return p.id == id && p.down; });
}

void PointerRouter::moveOver(Pointer& p, const Target& now, const PointerEventData& data) {
    if (now.same(p.over) || (!now.component && !p.over.component)) return;
    const Target before = p.over;
    p.over = now;
    if (PointerHandler* h = before.live()) h->onPointerExit(data);
    // Checked after the exit callback has run: if that disabled the new handler's component, no
    // enter is sent.
    if (PointerHandler* h = now.live()) h->onPointerEnter(data);
}

void PointerRouter::route(const PointerEvent& e, UiService& ui) {
    const int id = e.pointerId;
    Pointer& p = pointer(id);
    PointerEventData data{id, e.position, p.pressPosition, e.position - p.position, false};
    p.position = e.position;

    switch (e.phase) {
    case PointerPhase::Pressed: {
        p.down = true;
        p.pressPosition = data.pressPosition = e.position;
        // A press may have just created the record, whose position starts at (0, 0), so the
        // difference taken above would be no real movement.
        data.delta = {0, 0};
        const Target t = targetOf(ui.raycast(e.position));
        moveOver(p, t, data);
        p.pressed = t;
        if (PointerHandler* h = t.live()) h->onPointerDown(data);
        return;
    }
    case PointerPhase::Moved: {
        // The mouse hovers with no button held, but a finger that is not down has nothing to be
        // over.
        if (!p.down && id != mousePointerId) return;
        moveOver(p, targetOf(ui.raycast(e.position)), data);
        if (p.down)
            if (PointerHandler* h = p.pressed.live()) h->onDrag(data);
        return;
    }
    case PointerPhase::Released:
    case PointerPhase::Cancelled: {
        const bool cancelled = e.phase == PointerPhase::Cancelled;
        data.cancelled = cancelled;
        // What is under the pointer is decided before anyone hears of the release, so a handler
        // reacting to its release cannot change which button the release lands on.
        const Target under = cancelled ? Target{} : targetOf(ui.raycast(e.position));
        // Copied and cleared before the callbacks, so isDown already answers false inside
        // onPointerUp while the click can still compare targets.
        const Target pressed = p.pressed;
        p.pressed = {};
        p.down = false;
        if (PointerHandler* h = pressed.live()) {
            h->onPointerUp(data);
            if (!cancelled && under.same(pressed))
                if (PointerHandler* still = pressed.live()) still->onPointerClick(data);
        }
        // The mouse stays over whatever it rests on; a lifted finger is over nothing.
        Pointer& after = pointer(id);
        // The record was looked up again because p would dangle if pointers_ had changed during
        // the callbacks.
        if (id == mousePointerId && !cancelled) {
            moveOver(after, under, data);
        } else {
            // A cancelled mouse comes here too: it gets its exit, its record is dropped, and its
            // next event starts a new one.
            moveOver(after, Target{}, data);
            forget(id);
        }
        return;
    }
    }
}

// Updates only the position and the target under the pointer; the press state stays as it is and
// no drag is sent.
void PointerRouter::hover(int id, Vec2 position, UiService& ui) {
    Pointer& p = pointer(id);
    PointerEventData data{id, position, p.pressPosition, position - p.position, false};
    p.position = position;
    moveOver(p, targetOf(ui.raycast(position)), data);
}

} // namespace engine
