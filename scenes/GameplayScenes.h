// The gameplay scenes still waiting for their levels: the shared gameplay screen and a root
// named after the scene, enough to see which one loaded.
#pragma once

#include <string>

#include "engine/core/Host.h"

namespace scenes {

void buildGameplayPlaceholder(engine::Host& host, const std::string& name);

} // namespace scenes
