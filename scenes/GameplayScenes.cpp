/*
 * Runs the shared gameplay screen builder with its default parameters, then adds one bare object.
 */
#include "scenes/GameplayScenes.h"

#include "engine/core/Object.h"
#include "scenes/GameplayScreen.h"

namespace scenes {

void buildGameplayPlaceholder(engine::Host& host, const std::string& name) {
    buildGameplayScreen(host);
    host.createObject(name);
}

} // namespace scenes
