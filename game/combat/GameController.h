// The helicopter scene's spawn hub: creates the player's helicopter at the spawn point, hands it
// to the HUD, the follow camera and the radar, and 3 s after its destruction creates the next.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/combat/FollowTargetCamera.h"
#include "game/combat/InputController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/UIGameController.h"

namespace Heliwing::Controllers {

class GameController : public engine::Behaviour {
public:
    static engine::Ref<GameController> runtime;

    engine::Prefab PlayerTemplate;
    // Position and rotation of each new helicopter; the hub itself when not set.
    engine::Ref<engine::Object> PlayerInstancePosition;
    engine::Ref<PlayerController> playerController;
    engine::Event<PlayerController&> OnAddPlayer;
    engine::Event<PlayerController&> OnDestroyPlayer;
    engine::Ref<UIGameController> UiGameController;
    engine::Ref<Heliwing::InputModel::InputController> InputController;
    engine::Ref<::FollowTargetCamera> FollowTargetCamera;
    // The radar, a player listener; optional. (Until the radar's own type exists it is any
    // behaviour that listens for the player, set in the scene.)
    engine::Ref<engine::Behaviour> RadarSystem;

    void Initialize();
    void CreateNewPlayer();
    void SetPlayer(PlayerController* player);
    void DestroyPlayer(AdventureBehaviour& player);

protected:
    void awake() override { Initialize(); }

private:
    IPlayerGhost* radar() const;
    engine::EventToken destroyToken_ = 0;
};

} // namespace Heliwing::Controllers
