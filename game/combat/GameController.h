// The helicopter scene's spawn hub: creates the player's helicopter from its template at the
// spawn point, hands it to the HUD, the follow camera and the radar, and when it is destroyed
// takes it back from them and creates a new one 3 s (game time) later, for as long as the
// scene runs.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

class AdventureBehaviour;
class FollowTargetCamera;

namespace Heliwing::InputModel {
class InputController;
}
namespace Heliwing::Radar {
class RadarSystem;
}

namespace Heliwing::Controllers {

class PlayerController;
class UIGameController;

class GameController : public engine::Behaviour {
public:
    static inline engine::Ref<GameController> runtime;

    engine::Prefab PlayerTemplate;
    // The hub's own object when not set.
    engine::Ref<engine::Object> PlayerInstancePosition;
    engine::Ref<PlayerController> playerController;
    engine::Event<PlayerController*> OnAddPlayer;
    engine::Event<PlayerController*> OnDestroyPlayer;
    engine::Ref<Controllers::UIGameController> UiGameController;
    engine::Ref<Heliwing::InputModel::InputController> InputController;
    engine::Ref<::FollowTargetCamera> FollowTargetCamera;
    engine::Ref<Heliwing::Radar::RadarSystem> RadarSystem;

    void Initialize();
    void CreateNewPlayer();
    void SetPlayer(PlayerController* player);
    void DestroyPlayer(AdventureBehaviour& player);

    // Seconds between a helicopter's destruction and the next one.
    static constexpr float kRespawnDelay = 3;

protected:
    void awake() override { Initialize(); }

private:
    engine::EventToken destroyToken_ = 0;
};

} // namespace Heliwing::Controllers
