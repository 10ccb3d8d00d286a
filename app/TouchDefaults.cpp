#include "app/TouchDefaults.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Host.h"
#include "engine/core/HostService.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/SceneNames.h"
#include "game/combat/InputController.h"

namespace app {
namespace {

engine::Object* findShown(engine::Host& host, const std::string& name) {
    std::function<engine::Object*(engine::Object&)> find = [&](engine::Object& o) -> engine::Object* {
        if (!o.activeInHierarchy()) return nullptr;
        if (o.name() == name) return &o;
        for (engine::Transform* child : o.transform().children())
            if (engine::Object* found = find(child->object())) return found;
        return nullptr;
    };
    for (engine::Object* root : host.rootObjects())
        if (engine::Object* found = find(*root)) return found;
    return nullptr;
}

class TouchDefaults : public engine::HostService {
public:
    void sceneLoaded(engine::Host& host) override {
        if (host.scenes().activeSceneName() != game::kHeliScene || host.find("Autopilot")) return;
        const auto* input = Heliwing::InputModel::InputController::runtime.get();
        if (!input || input->isMobile) return;
        // The scene's own switch, pressed as the player would press it, so the controller and the
        // controls it shows change together.
        engine::Object* switchObject = findShown(host, "BtnInput");
        auto* button = switchObject ? switchObject->getComponent<engine::Button>() : nullptr;
        if (!button) {
            engine::Log::warning("touch screen: the helicopter scene has no \"BtnInput\" switch; it stays on the keys");
            return;
        }
        button->submit();
    }
};

} // namespace

void useTouchDefaults(engine::Host& host) {
    host.setService<TouchDefaults>(std::make_unique<TouchDefaults>());
}

} // namespace app
