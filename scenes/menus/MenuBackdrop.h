// The main menu's 3D backdrop: the toy car, helicopter and boat on a playroom table in front of
// a wall with a sunny window, lit by the sun through it and gently animated. Low-poly meshes
// built in code. It places the menu's camera to look at the table.
#pragma once

#include "engine/core/Host.h"
#include "engine/render/Camera.h"

namespace scenes {

void buildPlayroom(engine::Host& host, engine::Camera& camera);

} // namespace scenes
