// What a UI component implements to hear pointers (buttons, on-screen controls). The router
// finds the handler by walking up from the top-most graphic under the pointer to the first
// enabled component that implements this; every callback runs at the start of the frame, in
// the order the pointer events happened, and may create, destroy or deactivate objects.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct PointerEventData {
    // mousePointerId (-1) for the mouse, the finger id for a touch.
    int pointerId = -1;
    // Screen pixels, origin bottom-left.
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    // Movement since this pointer's previous event.
    Vec2 delta{0, 0};
    // On onPointerUp: the system took the pointer away (or the window lost focus); no click follows.
    bool cancelled = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // The pointer came over this handler (the mouse hovering, a finger landing or sliding in).
    virtual void onPointerEnter(const PointerEventData&) {}
    // It left, lifted, or this handler stopped being the top-most under it.
    virtual void onPointerExit(const PointerEventData&) {}
    // A press landed on this handler; it owns the pointer's drag and release from now on.
    virtual void onPointerDown(const PointerEventData&) {}
    // Every move of a pointer that went down on this handler, wherever the pointer is now.
    virtual void onDrag(const PointerEventData&) {}
    // That pointer was released or cancelled; before onPointerClick.
    virtual void onPointerUp(const PointerEventData&) {}
    // It was released over the same handler it went down on.
    virtual void onPointerClick(const PointerEventData&) {}
};

} // namespace engine
