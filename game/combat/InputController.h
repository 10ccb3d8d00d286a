// The scene's input controller: every physics step it asks its input model for the actions
// held in that step and hands the fresh list to every subscriber (the player's helicopter).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/combat/ActionCode.h"
#include "game/combat/InputModel.h"

namespace Heliwing::InputModel {

using InputModelRef = engine::Ref<InputModel>;

class InputController : public engine::Behaviour {
public:
    // The first input controller created claims it.
    static engine::Ref<InputController> runtime;

    InputModelRef InputModel;
    bool isMobile = false;
    // Receives each step's list during the call; keep no reference to it.
    engine::Event<const ActionList&> AcionPressed;

    void ChangeControllers(bool isSetMobile);
    // For a button: toggles between the on-screen controls and the keyboard.
    void ChangeCotroller();

protected:
    void awake() override;
    void fixedUpdate() override;
};

} // namespace Heliwing::InputModel
