// The helicopter levels' help overlay: a button shows and hides the help panel of the current
// input source (touch or keyboard) and names what a press does next ("CLOSE" / "SHOW").
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/effects/MobileSource.h"

class DemoController : public engine::Behaviour {
public:
    engine::Ref<engine::Object> keyboardInfo;
    engine::Ref<engine::Object> mobileInfo;
    engine::Ref<engine::Text> ButtonText;
    // Any behaviour that is a MobileSource (the helicopter's input controller); none reads as
    // the keyboard.
    engine::Ref<engine::Behaviour> InputController;
    bool activate = false;

    void ViewInfo();
    void SetVisible(bool isActivate);

protected:
    void start() override;

private:
    bool mobile() const;
};
