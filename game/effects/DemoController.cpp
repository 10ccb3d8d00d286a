/*
 * Hides both panels at start, then lets ViewInfo flip `activate` and SetVisible apply it to the
 * label and to the panel of the input source in use at that moment.
 */
#include "game/effects/DemoController.h"

#include "engine/core/Object.h"

void DemoController::start() {
    if (engine::Object* o = keyboardInfo.get()) o->setActive(false);
    if (engine::Object* o = mobileInfo.get()) o->setActive(false);
}

void DemoController::ViewInfo() {
    SetVisible(!activate);
}

void DemoController::SetVisible(bool isActivate) {
    activate = isActivate;
    if (engine::Object* panel = (mobile() ? mobileInfo : keyboardInfo).get()) panel->setActive(isActivate);
    if (engine::Text* text = ButtonText.get()) text->setText(isActivate ? "CLOSE" : "SHOW");
}

bool DemoController::mobile() const {
    // The empty test must come first, because calling an empty std::function throws.
    return InputController && InputController();
}
