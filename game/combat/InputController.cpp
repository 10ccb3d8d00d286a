#include "game/combat/InputController.h"

namespace Heliwing::InputModel {

engine::Ref<InputController> InputController::runtime;

void InputController::awake() {
    if (!runtime) runtime = this;
    ChangeControllers(isMobile);
}

void InputController::ChangeControllers(bool isSetMobile) {
    isMobile = isSetMobile;
    if (InputModel) InputModel->SetModelType(isSetMobile ? InputModelType::Mobile : InputModelType::Keyboard);
}

void InputController::ChangeCotroller() { ChangeControllers(!isMobile); }

void InputController::fixedUpdate() {
    // Without a model there is nothing to ask; the step delivers nothing.
    if (!InputModel) return;
    const ActionList pressed = InputModel->ProcessingInput();
    AcionPressed.invoke(pressed);
}

} // namespace Heliwing::InputModel
