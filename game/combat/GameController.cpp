/*
 * Runs the life cycle of the player's helicopter. Each new copy passes through SetPlayer, which
 * subscribes to its destruction and tells the listeners; DestroyPlayer undoes that and schedules
 * the next copy, closing the loop.
 */
#include "game/combat/GameController.h"

#include "engine/core/Host.h"

namespace Heliwing::Controllers {
namespace {

constexpr float respawnSeconds = 3;

} // namespace

engine::Ref<GameController> GameController::runtime;

// Null when no radar is set or when the behaviour does not implement IPlayerGhost, so callers
// check the result.
IPlayerGhost* GameController::radar() const { return dynamic_cast<IPlayerGhost*>(RadarSystem.get()); }

void GameController::Initialize() {
    runtime = this;
    // References set in the scene win; the search only fills the gaps. It must come before
    // CreateNewPlayer, which hands the player to these objects.
    if (!UiGameController) UiGameController = host().findObjectOfType<UIGameController>();
    if (!InputController) InputController = host().findObjectOfType<Heliwing::InputModel::InputController>();
    if (!FollowTargetCamera) FollowTargetCamera = host().findObjectOfType<::FollowTargetCamera>();
    if (!PlayerInstancePosition) PlayerInstancePosition = &object();
    CreateNewPlayer();
}

void GameController::CreateNewPlayer() {
    if (!PlayerTemplate) return;
    engine::Object* spawn = PlayerInstancePosition.get();
    const engine::Transform& at = spawn ? spawn->transform() : transform();
    engine::Object& copy = host().instantiate(PlayerTemplate, at.position(), at.rotation());
    SetPlayer(copy.getComponent<PlayerController>());
}

void GameController::SetPlayer(PlayerController* player) {
    // Also covers a template without a PlayerController: the copy exists, but nobody is told about
    // it.
    if (!player) return;
    playerController = player;
    // The token is kept because DestroyPlayer needs it to unsubscribe; it belongs to the latest
    // player set.
    destroyToken_ = player->OnDestroyAction.subscribe(*this, [this](AdventureBehaviour& b) { DestroyPlayer(b); });
    player->InputController = InputController;
    if (auto* hud = UiGameController.get()) hud->SetPlayer(player);
    if (auto* camera = FollowTargetCamera.get()) camera->SetPlayer(player);
    if (IPlayerGhost* r = radar()) r->SetPlayer(player);
    OnAddPlayer.invoke(*player);
}

void GameController::DestroyPlayer(AdventureBehaviour& player) {
    player.OnDestroyAction.unsubscribe(destroyToken_);
    PlayerController* current = playerController.get();
    if (auto* hud = UiGameController.get()) hud->DeletePlayer(current);
    if (auto* camera = FollowTargetCamera.get()) camera->DeletePlayer(current);
    if (IPlayerGhost* r = radar()) r->DeletePlayer(current);
    if (current) OnDestroyPlayer.invoke(*current);
    invokeAfter(respawnSeconds, [this] { CreateNewPlayer(); });
}

} // namespace Heliwing::Controllers
