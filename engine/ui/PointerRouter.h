// Sends each pointer's presses, moves and releases to the UI handlers under it. A press goes to
// the handler of the top-most graphic under the pointer, which then owns that pointer's drags
// and release; releasing over the same handler clicks it. Every pointer (the mouse, each finger)
// is followed on its own, so two fingers can hold two controls at once.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/PointerEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiHit.h"

namespace engine {

class Component;
class UiService;

class PointerRouter {
public:
    void route(const PointerEvent& event, UiService& ui);
    // The pointer resting while the UI may have moved beneath it: enter and exit follow what
    // is under it now.
    void hover(int pointerId, Vec2 position, UiService& ui);
    bool isDown(int pointerId) const;

private:
    struct Target {
        Ref<Component> component;
        PointerHandler* handler = nullptr;
        // The handler while its component lives and is enabled on an active object.
        PointerHandler* live() const;
        bool same(const Target& other) const;
    };
    struct Pointer {
        int id = 0;
        Vec2 position{0, 0};
        Vec2 pressPosition{0, 0};
        Target pressed;
        Target over;
        bool down = false;
    };
    Pointer& pointer(int id);
    void forget(int id);
    static Target targetOf(const UiHit& hit);
    static void moveOver(Pointer& p, const Target& now, const PointerEventData& data);

    std::vector<Pointer> pointers_;
};

} // namespace engine
