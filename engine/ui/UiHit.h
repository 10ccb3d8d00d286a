// What lies under a point of the screen: the top-most graphic that catches pointers, and the
// handler (button, on-screen control) its events go to, if any.
#pragma once

namespace engine {

class Component;
class Graphic;
class Object;
class PointerHandler;

struct UiHit {
    Graphic* graphic = nullptr;
    // The enabled PointerHandler nearest the graphic, on its object or an ancestor up to the
    // canvas; none when the graphic only blocks.
    Component* handlerComponent = nullptr;
    PointerHandler* handler = nullptr;
    explicit operator bool() const { return graphic != nullptr; }
};

} // namespace engine
