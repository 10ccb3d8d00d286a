// The helicopter levels' help overlay: a button shows and hides the help panel of the current
// input source (touch or keyboard) and names what a press does next ("CLOSE" / "SHOW").
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class DemoController : public engine::Behaviour {
public:
    // Reads the input controller's `isMobile`; empty, or once the controller is gone, it reads
    // as the keyboard. Made by `readIsMobile`.
    using MobileReader = std::function<bool()>;

    engine::Ref<engine::Object> keyboardInfo;
    engine::Ref<engine::Object> mobileInfo;
    engine::Ref<engine::Text> ButtonText;
    MobileReader InputController;
    bool activate = false;

    void ViewInfo();
    void SetVisible(bool isActivate);

    // Any behaviour with a bool `isMobile` (the helicopter's input controller), watched
    // through a Ref so a destroyed controller is never read.
    template <class Controller> static MobileReader readIsMobile(Controller& controller) {
        return [ref = engine::Ref<Controller>(controller)] {
            const Controller* c = ref.get();
            return c != nullptr && c->isMobile;
        };
    }

protected:
    void start() override;

private:
    bool mobile() const;
};
