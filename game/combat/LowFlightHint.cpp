/*
 * Reads the current helicopter's ground distance afresh each frame and decides from it whether the
 * hint object is active and which words it carries. The only state kept between frames is shown_,
 * which picks the threshold for the next decision.
 */
#include "game/combat/LowFlightHint.h"

#include "engine/core/Object.h"
#include "game/combat/GameController.h"
#include "game/combat/HelicopterPhysicsModel.h"
#include "game/combat/InputController.h"

namespace Heliwing::Controllers {
namespace {

// Null while there is no hub, no player, or a player with another kind of model.
const PhysicsModel::HelicopterPhysicsModel* currentFlight() {
    GameController* hub = GameController::runtime.get();
    PlayerController* player = hub ? hub->playerController.get() : nullptr;
    return player ? dynamic_cast<const PhysicsModel::HelicopterPhysicsModel*>(player->PhysicsModel.get())
                  : nullptr;
}

} // namespace

void LowFlightHint::start() {
    show(false);
}

void LowFlightHint::update() {
    const PhysicsModel::HelicopterPhysicsModel* flight = currentFlight();
    if (!flight) {
        show(false);
        return;
    }
    // A new helicopter reads 0 until its first ground ray; resting on anything it reads more.
    const float distance = flight->distanceToGround;
    const bool measured = distance > 0 || flight->isOnGround;
    // With the defaults a hidden hint appears below 1.8 m and a shown one stays until 2.2 m, so at
    // 2.0 m it keeps its last state.
    const float limit = shown_ ? ShowBelow + HideMargin : ShowBelow;
    show(flight->isOnGround || (measured && distance < limit));
    if (!shown_) return;
    const auto* input = InputModel::InputController::runtime.get();
    const std::string& words = input && input->isMobile ? TouchText : KeyboardText;
    if (engine::Text* text = HintText.get(); text && text->text() != words) text->setText(words);
}

void LowFlightHint::show(bool on) {
    shown_ = on;
    if (engine::Object* hint = Hint.get()) hint->setActive(on);
}

} // namespace Heliwing::Controllers
