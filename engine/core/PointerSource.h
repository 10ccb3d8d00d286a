// Where the UI takes the frame's pointer events from: the input service implements it, so the UI
// routes presses without depending on the input folder (engine/README.md has the directions).
#pragma once

#include <vector>

#include "engine/core/HostService.h"
#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"

namespace engine {

class Host;

class PointerSource : public HostService {
public:
    // Reads the devices for the host's current frame; once per frame, whoever asks first.
    virtual void readDevices(Host& host) = 0;
    // Presses, moves and releases of the mouse and of every finger this frame, in order.
    virtual const std::vector<PointerEvent>& pointerEvents() const = 0;
    // True once a real mouse has reported; its position then, screen pixels, origin bottom-left.
    virtual bool mousePresent() const = 0;
    virtual Vec2 mousePosition() const = 0;
    // The press of `pointerId` this frame landed on an on-screen button or control, which takes it:
    // the mouse button it is (a finger stands in for the mouse too) does not count for the named
    // buttons bound to it ("Fire1") until it is let go.
    virtual void claimPress(int /*pointerId*/) {}
};

} // namespace engine
