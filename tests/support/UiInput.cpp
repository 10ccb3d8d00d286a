/*
 * Turns taps, drags and key presses into Input calls with host frames run between them. Taps on
 * buttons and objects reduce to a tap at a screen point, and a key press is a one-frame hold.
 */
#include "tests/support/UiInput.h"

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiService.h"

namespace testsupport {

using engine::Input;
using engine::Vec2;

Vec2 screenCentre(TestHost& host, const engine::Object& object) {
    return host.service<engine::UiService>().screenRectOf(object).center();
}

void tapScreen(TestHost& host, Vec2 position) {
    auto& input = host.service<Input>();
    input.pressPointer(position);
    // Without this frame, press and release would land in the same one.
    host.advanceFrames(1);
    input.releasePointer(position);
    host.advanceFrames(1);
}

void tapObject(TestHost& host, const engine::Object& object) {
    // The centre is read once, before the press, so the release lands there even if the object
    // moves meanwhile.
    tapScreen(host, screenCentre(host, object));
}

void tapButton(TestHost& host, const engine::Button& button) {
    tapObject(host, button.object());
}

void dragPointer(TestHost& host, Vec2 from, Vec2 to, int steps) {
    auto& input = host.service<Input>();
    input.pressPointer(from);
    host.advanceFrames(1);
    // Guards the division below against zero.
    if (steps < 1) steps = 1;
    for (int i = 1; i <= steps; ++i) {
        // Measured from the start each time, so the last step reaches `to`: x from 0 to 100 in 4
        // steps gives 25, 50, 75, 100.
        input.movePointer(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        host.advanceFrames(1);
    }
    input.releasePointer(to);
    host.advanceFrames(1);
}

void holdKey(TestHost& host, engine::Key key, int frames) {
    auto& input = host.service<Input>();
    input.setKey(key, true);
    host.advanceFrames(frames);
    input.setKey(key, false);
    host.advanceFrames(1);
}

void pressKey(TestHost& host, engine::Key key) {
    holdKey(host, key, 1);
}

} // namespace testsupport
