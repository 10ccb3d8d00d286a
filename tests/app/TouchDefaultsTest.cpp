// On a touch screen the helicopter starts each level on its on-screen controls, through the
// scene's own switch (controller and shown controls agree); without --touch, or with the
// autopilot flying, it stays on the keys; the player's switch still goes back to the keys.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/TouchDefaults.h"
#include "engine/ui/Button.h"
#include "game/autopilot/Autopilot.h"
#include "game/combat/InputController.h"
#include "game/progress/_PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "tests/support/GameTestHost.h"

namespace {

using Heliwing::InputModel::InputController;
using testsupport::GameTestHost;

engine::Object* findAny(engine::Host& host, const std::string& name) {
    std::function<engine::Object*(engine::Object&)> find = [&](engine::Object& o) -> engine::Object* {
        if (o.name() == name) return &o;
        for (engine::Transform* child : o.transform().children())
            if (engine::Object* found = find(child->object())) return found;
        return nullptr;
    };
    for (engine::Object* root : host.rootObjects())
        if (engine::Object* found = find(*root)) return found;
    return nullptr;
}

struct HeliStart {
    bool mobile = false;
    bool stickShown = false;
};

HeliStart openHeliLevel(GameTestHost& host, int level) {
    scenes::registerGameScenes(host.scenes().registry());
    _PlayerPrefs::SetLevelNumber(level);
    _PlayerPrefs::SetCurrentLevelNumber(level);
    host.scenes().loadScene("RC Heli OI");
    host.advanceFrames(3);
    HeliStart start;
    const InputController* input = InputController::runtime.get();
    start.mobile = input && input->isMobile;
    const engine::Object* stick = findAny(host, "MoveStick");
    start.stickShown = stick && stick->activeInHierarchy();
    return start;
}

TEST(TouchDefaultsTest, TheHelicopterStartsOnItsOnScreenControlsOnlyOnATouchScreen) {
    struct Case {
        const char* what;
        bool touch;
        bool autopilot;
        bool mobile;
    };
    for (const Case& c : {Case{"a desktop", false, false, false}, Case{"a touch screen", true, false, true},
                          Case{"a touch screen, the autopilot flying", true, true, false}}) {
        GameTestHost host;
        if (c.touch) app::useTouchDefaults(host);
        if (c.autopilot) autopilot::Autopilot::install(host);
        const HeliStart start = openHeliLevel(host, 2);
        EXPECT_EQ(start.mobile, c.mobile) << c.what;
        EXPECT_EQ(start.stickShown, c.mobile) << c.what << ": the controls shown follow the controller";
    }
}

TEST(TouchDefaultsTest, EveryHelicopterLevelStartsOnTouchAndThePlayerCanSwitchBack) {
    GameTestHost host;
    app::useTouchDefaults(host);
    EXPECT_TRUE(openHeliLevel(host, 2).mobile);
    // The player's own switch goes back to the keys...
    engine::Object* toggle = findAny(host, "BtnInput");
    ASSERT_NE(toggle, nullptr);
    toggle->getComponent<engine::Button>()->submit();
    host.advanceFrames(1);
    ASSERT_NE(InputController::runtime.get(), nullptr);
    EXPECT_FALSE(InputController::runtime->isMobile);
    // ...and the next level loaded starts on touch again.
    const HeliStart next = openHeliLevel(host, 5);
    EXPECT_TRUE(next.mobile);
    EXPECT_TRUE(next.stickShown);
}

} // namespace
