#include "game/combat/GameController.h"

#include "engine/core/Host.h"
#include "engine/core/Transform.h"
#include "game/combat/AdventureBehaviour.h"
#include "game/combat/FollowTargetCamera.h"
#include "game/combat/InputController.h"
#include "game/combat/PlayerController.h"
#include "game/combat/RadarSystem.h"
#include "game/combat/UIGameController.h"

namespace Heliwing::Controllers {

namespace {

template <class T> void findIfUnset(engine::Host& host, engine::Ref<T>& field) {
    if (!field) field = host.findObjectOfType<T>();
}

} // namespace

void GameController::Initialize() {
    runtime = *this;
    findIfUnset(host(), UiGameController);
    findIfUnset(host(), InputController);
    findIfUnset(host(), FollowTargetCamera);
    findIfUnset(host(), RadarSystem);
    if (!PlayerInstancePosition) PlayerInstancePosition = object();
    CreateNewPlayer();
}

void GameController::CreateNewPlayer() {
    if (!PlayerTemplate) return;
    engine::Object* spawn = PlayerInstancePosition.get();
    const engine::Transform& at = spawn ? spawn->transform() : transform();
    engine::Object& copy = host().instantiate(PlayerTemplate, at.position(), at.rotation());
    copy.transform().setPositionAndRotation(at.position(), at.rotation());
    SetPlayer(copy.getComponent<PlayerController>());
}

void GameController::SetPlayer(PlayerController* player) {
    if (!player) return;
    playerController = player;
    destroyToken_ = player->OnDestroyAction.subscribe(*this, [this](AdventureBehaviour& p) { DestroyPlayer(p); });
    player->InputController = InputController;
    if (auto* hud = UiGameController.get()) hud->SetPlayer(player);
    if (auto* camera = FollowTargetCamera.get()) camera->SetPlayer(player);
    if (auto* radar = RadarSystem.get()) radar->SetPlayer(player);
    OnAddPlayer.invoke(player);
}

void GameController::DestroyPlayer(AdventureBehaviour& player) {
    player.OnDestroyAction.unsubscribe(destroyToken_);
    destroyToken_ = 0;
    PlayerController* current = playerController.get();
    if (!current) current = dynamic_cast<PlayerController*>(&player);
    if (auto* hud = UiGameController.get()) hud->DeletePlayer(current);
    if (auto* camera = FollowTargetCamera.get()) camera->DeletePlayer(current);
    if (auto* radar = RadarSystem.get()) radar->DeletePlayer(current);
    OnDestroyPlayer.invoke(current);
    invokeAfter(kRespawnDelay, [this] { CreateNewPlayer(); });
}

} // namespace Heliwing::Controllers
