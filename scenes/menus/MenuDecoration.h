// The level selection's living sky: clouds drifting to and fro, a toy plane bobbing with its
// propeller spinning, and a balloon floating, all behind the buttons. (The main menu's playroom
// backdrop moves on its own; clouds would be out of place indoors.)
#pragma once

#include "engine/core/Object.h"

namespace scenes {

// Adds "MenuDecoration" to `canvas`, just above its first child (the sky).
engine::Object& addMenuDecoration(engine::Object& canvas);

} // namespace scenes
