// The three gameplay scenes. Their levels arrive with the gameplay work; until then each holds
// the play-record reset and a root named after the scene, enough to see which one loaded.
#pragma once

#include <string>

#include "engine/core/Host.h"

namespace scenes {

void buildGameplayPlaceholder(engine::Host& host, const std::string& name);

} // namespace scenes
