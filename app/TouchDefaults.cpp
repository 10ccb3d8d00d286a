#include "app/TouchDefaults.h"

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

class TouchDefaults : public engine::HostService {
public:
    void sceneLoaded(engine::Host& host) override {
        if (host.scenes().activeSceneName() != game::kHeliScene || host.find("Autopilot")) return;
        const auto* input = Heliwing::InputModel::InputController::runtime.get();
        if (!input || input->isMobile) return;
        // The scene's own switch, pressed as the player would press it, so the controller and the
        // controls it shows change together.
        engine::Object* switchObject = host.find("BtnInput");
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
