#include "scenes/GameplayScenes.h"

#include "engine/render/Camera.h"
#include "game/progress/ResetVariables.h"

namespace scenes {

void buildGameplayPlaceholder(engine::Host& host, const std::string& name) {
    engine::Object& root = host.createObject(name);
    root.addComponent<ResetVariables>();
    engine::Object& camera = host.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<engine::Camera>();
}

} // namespace scenes
