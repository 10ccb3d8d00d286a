// The menus' living backdrop: clouds drifting to and fro, a toy plane bobbing with its
// propeller spinning, and a balloon floating, all behind the menu's buttons.
#pragma once

#include "engine/core/Object.h"

namespace scenes {

// Adds "MenuDecoration" to `canvas`, just above its first child (the sky).
engine::Object& addMenuDecoration(engine::Object& canvas);

} // namespace scenes
