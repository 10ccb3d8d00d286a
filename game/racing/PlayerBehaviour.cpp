/*
 * Splits on the object's tag once a racer is home: an opponent gets a delayed stop, while the
 * player's finish puts the race display away at once and ends in the gameplay screen's win or fail
 * call. playerFinalPosition must be set beforehand, since it picks the popup, the noted cause and
 * the outcome.
 */
#include "game/racing/PlayerBehaviour.h"

#include "engine/core/Host.h"
#include "engine/ui/Image.h"
#include "game/SceneArray.h"
#include "game/gameplay/GamePlayScript.h"
#include "game/racing/OpponentStop.h"
#include "game/racing/PositoningMeshContols.h"
#include "game/racing/StartRace.h"
#include "kits/vehicles/RunRecorder.h"

void PlayerBehaviour::RaceCompleted() {
    if (!object().compareTag("Player")) {
        startSequence(LapsCompleted());
        return;
    }
    FinishAsPlayer();
}

engine::Sequence PlayerBehaviour::LapsCompleted() {
    co_await engine::waitSeconds(3);
    // The finish line may have stopped this vehicle during the wait; stopOpponent skips the parts
    // that are already gone.
    racing::stopOpponent(object(), racing::OpponentStop::ByTracker);
}

void PlayerBehaviour::FinishAsPlayer() {
    if (auto* recorder = host().findObjectOfType<kits::vehicles::RunRecorder>()) recorder->TogglePlayback();
    if (StartRace* race = StartRace::Static.get()) {
        if (engine::Object* laps = race->lapsText.get()) laps->setActive(false);
        if (engine::Object* place = race->positionText.get()) place->setActive(false);
    }
    GamePlayScript* screen = GamePlayScript::Static.get();
    if (screen)
        if (engine::Object* overlay = screen->ZeroAlphaImage.get()) overlay->setActive(true);
    if (PositoningMeshContols* markers = PositoningMeshContols::Static.get()) markers->DisableMesh();
    if (!screen) return;
    // The result popup shows without its own backdrop, so the replay stays in view.
    int popup = playerFinalPosition == 1 ? 2 : 1;
    if (engine::Object* o = game::sceneElement(screen->popups, popup, "PlayerBehaviour", "popups"))
        if (auto* backdrop = o->getComponent<engine::Image>()) backdrop->setEnabled(false);
    // Noted before the level ends, because the fail popup takes its line from this cause.
    screen->NoteLevelEnd(LevelEndCause::FinishedRace(playerFinalPosition));
    if (playerFinalPosition == 1)
        screen->LevelWin();
    else
        screen->LevelFail();
}
