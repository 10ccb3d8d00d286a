#include "scenes/GameScenes.h"

#include "engine/core/Host.h"

namespace scenes {

void registerGameScenes(engine::SceneRegistry& registry) {
    // Scene content arrives with the menu and gameplay work; until then each scene holds a
    // root named after itself so the loop has something to run.
    const char* names[] = {kMainMenu, kLevelSelection, kHeli, kBoat, kCar};
    for (int i = 0; i < 5; ++i) {
        std::string name = names[i];
        registry.add(name, i, [name](engine::Host& host) { host.createObject(name); });
    }
}

} // namespace scenes
