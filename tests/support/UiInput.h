// Helpers that drive the UI and keys of a test host through the Input service, one frame per
// step, so every tap goes through the real pointer routing.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Key.h"
#include "tests/support/TestHost.h"

namespace engine {
class Button;
class Object;
} // namespace engine

namespace testsupport {

// Presses the pointer at the centre of the button's screen rect for one frame, releases it
// for the next (two frames in all). The centre is taken even when the button is inactive, so a
// tap on a hidden button lands where it would be and reaches whatever lies there instead.
void tapButton(TestHost& host, const engine::Button& button);
// The same over the centre of any UI object's screen rect.
void tapObject(TestHost& host, const engine::Object& object);
// Press for one frame, release for the next, at a screen point (pixels, origin bottom-left).
void tapScreen(TestHost& host, engine::Vec2 position);
// Presses at `from`, moves to `to` in `steps` frames, releases on one more frame.
void dragPointer(TestHost& host, engine::Vec2 from, engine::Vec2 to, int steps = 1);
// The key reads held for `frames` frames, then it is released on one more frame.
void holdKey(TestHost& host, engine::Key key, int frames);
// One frame down, one frame up.
void pressKey(TestHost& host, engine::Key key);
// Where an object's screen rect centre is now.
engine::Vec2 screenCentre(TestHost& host, const engine::Object& object);

} // namespace testsupport
