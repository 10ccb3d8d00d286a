// The helicopter's input models read through the input controller in physics steps.
#include <gtest/gtest.h>

#include "tests/game/combat/CombatWorld.h"

namespace combattest {
namespace {

using A = ActionCode;

// One row of held inputs. The rows are filled by position, so the order of the six floats matters:
// turn, shift, energy, vertical, horizontal, slow.
struct AxisCase {
    const char* name;
    bool mobile;
    float turn, shift, energy, vertical, horizontal, slow;
    bool fire;
    ActionList expected;
};

TEST(InputModelTest, AxisValuesBecomeActionListsInTheirOrder) {
    // The order within each expected list counts and differs by source: mobile puts movement
    // first, then engine, climb, turn and fire, while the keyboard puts climb before movement and
    // slow mode before fire. On mobile a push of 0.2 gives no direction and 0.3 does; 0.3 still
    // adds SlowTransform, 0.6 no longer does. The keyboard reacts to 0.01.
    const AxisCase cases[] = {
        {"mobile, stick centred", true, 0, 0, 0, 0, 0, 0, false, {A::SlowTransform}},
        {"mobile, slight push is slow and a direction", true, 0, 0, 0, 0.3f, 0, 0, false, {A::SlowTransform, A::ForwardPressed}},
        {"mobile, firm push", true, 0, 0, 0, 0.6f, 0, 0, false, {A::ForwardPressed}},
        {"mobile, exactly at the direction threshold", true, 0, 0, 0, 0.2f, 0, 0, false, {A::SlowTransform}},
        {"mobile, back and left", true, 0, 0, 0, -0.7f, -0.9f, 0, false, {A::BackPressed, A::LeftPressed}},
        {"mobile, positive turn turns left", true, 1, 0, 0, 0.6f, 0, 0, false, {A::ForwardPressed, A::TurnLeftPressed}},
        {"mobile, negative turn turns right", true, -1, 0, 0, 0.6f, 0, 0, false, {A::ForwardPressed, A::TurnRightPressed}},
        {"mobile, everything", true, -0.5f, 1, 1, 0.9f, 0.9f, 0, true,
         {A::ForwardPressed, A::RightPressed, A::EngineUpSpeedPressed, A::SpeedUpPressed, A::TurnRightPressed, A::WeaponFire}},
        {"mobile, descend and engine down", true, 0, -1, -1, 0, 0, 0, false,
         {A::SlowTransform, A::EngineDownSpeedPressed, A::SpeedDownPressed}},
        {"mobile ignores the slow axis", true, 0, 0, 0, 0.8f, 0, 1, false, {A::ForwardPressed}},
        {"keyboard, nothing held", false, 0, 0, 0, 0, 0, 0, false, {}},
        {"keyboard, no dead zone", false, 0, 0, 0, 0.01f, 0, 0, false, {A::ForwardPressed}},
        {"keyboard, everything", false, 1, 1, -1, -1, 1, 1, true,
         {A::SpeedUpPressed, A::BackPressed, A::RightPressed, A::EngineDownSpeedPressed, A::TurnLeftPressed, A::SlowTransform,
          A::WeaponFire}},
        {"keyboard, turn right and descend", false, -1, -1, 1, 0, -1, 0, false,
         {A::SpeedDownPressed, A::LeftPressed, A::EngineUpSpeedPressed, A::TurnRightPressed}},
    };
    for (const AxisCase& c : cases) {
        // A new world for each row keeps axes held by one row out of the next.
        CombatWorld w;
        auto& controller = w.inputController(c.mobile);
        auto& rec = w.record(controller);
        w.holdAxis("TurnForce", c.turn);
        w.holdAxis("Shift", c.shift);
        w.holdAxis("Energy", c.energy);
        w.holdAxis("Vertical", c.vertical);
        w.holdAxis("Horizontal", c.horizontal);
        w.holdAxis("Slow", c.slow);
        w.holdButton(c.mobile ? "Fire2" : "Fire1", c.fire);
        w.steps(1);
        // One step must deliver exactly one list, and the next line reads its first element.
        ASSERT_EQ(rec.lists.size(), 1u) << c.name;
        EXPECT_EQ(rec.lists[0], c.expected) << c.name;
    }
}

TEST(InputModelTest, MobileFireIsFire2AndKeyboardFireIsFire1) {
    for (bool mobile : {true, false}) {
        CombatWorld w;
        auto& rec = w.record(w.inputController(mobile));
        // Holds the button that belongs to the other source, so a model that listened to both
        // would fire.
        w.holdButton(mobile ? "Fire1" : "Fire2", true);
        w.steps(3);
        EXPECT_EQ(rec.count(A::WeaponFire), 0) << (mobile ? "phone" : "keyboard") << " ignores the other source's button";
    }
}

TEST(InputModelTest, ScrollWheelSwitchesOneWayOncePerTurnEvenInAFrameWithoutAStep) {
    struct Case {
        const char* name;
        double firstFrame; // the frame in which the wheel turns
        float notches;
        A expected;
    };
    const Case cases[] = {
        {"down, in a frame with a step", 0.02, -1, A::WeaponSwitchDown},
        {"up, in a frame without a step", 0.01, 1, A::WeaponSwitchUp},
        {"down, in a frame with two steps", 0.04, -1, A::WeaponSwitchDown},
    };
    for (const Case& c : cases) {
        CombatWorld w;
        auto& rec = w.record(w.inputController(false));
        // A physics step takes 0.02 s, so the first frame runs one, none or two steps. In the row
        // without one, the 0.01 s frame that follows completes the 0.02 s, and the turn has to be
        // kept until then. The five steps after that would reveal a repeated switch.
        w.input.addScroll({0, c.notches});
        w.host.runFrame(c.firstFrame);
        w.host.runFrame(0.01);
        w.steps(5);
        EXPECT_EQ(rec.count(c.expected), 1) << c.name;
        EXPECT_EQ(rec.count(A::WeaponSwitchDown) + rec.count(A::WeaponSwitchUp), 1) << c.name << ": never both";
    }
}

TEST(InputModelTest, AKeyTapBetweenStepsReachesTheNextStepOnce) {
    struct Case {
        const char* name;
        Key key;
        A expected;
    };
    const Case cases[] = {
        {"fire button", Key::LeftControl, A::WeaponFire},
        {"positive key of an axis", Key::Equals, A::EngineUpSpeedPressed},
        {"negative key of an axis", Key::Minus, A::EngineDownSpeedPressed},
        {"turn right (negative turn axis)", Key::E, A::TurnRightPressed},
        {"slow mode", Key::LeftShift, A::SlowTransform},
        {"a host axis", Key::W, A::ForwardPressed},
    };
    for (const Case& c : cases) {
        CombatWorld w;
        auto& rec = w.record(w.inputController(false));
        // The key goes down and up again in two short frames that run no physics step.
        w.input.setKey(c.key, true);
        // Two frames of 0.005 s add up to half a step, so the key is already up again when the
        // step runs, and the model cannot find it by looking at the current key state.
        w.host.runFrame(0.005);
        w.input.setKey(c.key, false);
        w.host.runFrame(0.005);
        EXPECT_TRUE(rec.lists.empty()) << c.name << ": no step has run yet";
        // Brings the total to 0.02 s, which runs the first step. The four steps after it must not
        // contain the action again.
        w.host.runFrame(0.01);
        w.steps(4);
        EXPECT_EQ(rec.count(c.expected), 1) << c.name << ": seen by the next step, and only by it";
        ASSERT_FALSE(rec.lists.empty());
        EXPECT_EQ(rec.lists.front(), ActionList{c.expected}) << c.name;
    }
}

TEST(InputModelTest, KeysAndGamePadReachTheHelicoptersNamedAxes) {
    struct Case {
        const char* name;
        Key key;
        // -1 means that the row uses no pad axis, just as Key::None means that it uses no key.
        int padAxis;
        float padValue;
        A expected;
    };
    const Case cases[] = {
        {"Space climbs", Key::Space, -1, 0, A::SpeedUpPressed},
        {"C descends", Key::C, -1, 0, A::SpeedDownPressed},
        {"Q turns left", Key::Q, -1, 0, A::TurnLeftPressed},
        {"E turns right", Key::E, -1, 0, A::TurnRightPressed},
        {"= raises the engine", Key::Equals, -1, 0, A::EngineUpSpeedPressed},
        {"- lowers the engine", Key::Minus, -1, 0, A::EngineDownSpeedPressed},
        {"left shift is slow mode", Key::LeftShift, -1, 0, A::SlowTransform},
        {"W flies forward", Key::W, -1, 0, A::ForwardPressed},
        {"left control fires", Key::LeftControl, -1, 0, A::WeaponFire},
        {"right stick right turns right", Key::None, 3, 1, A::TurnRightPressed},
        {"right stick up climbs", Key::None, 4, -1, A::SpeedUpPressed},
    };
    for (const Case& c : cases) {
        CombatWorld w;
        auto& rec = w.record(w.inputController(false));
        if (c.key != Key::None) w.input.setKey(c.key, true);
        if (c.padAxis >= 0) w.input.setGamepadAxis(c.padAxis, c.padValue);
        // The last list is the one compared, so a held input has to act in the second step too.
        // The whole list must match, which also shows that the input drives no other action.
        w.steps(2);
        ASSERT_FALSE(rec.lists.empty()) << c.name;
        EXPECT_EQ(rec.lists.back(), ActionList{c.expected}) << c.name;
    }
}

TEST(InputModelTest, ChangeCotrollerTogglesTheSourceAndBack) {
    CombatWorld w;
    auto& controller = w.inputController(true);
    // Fetched once and read after each toggle, so the source has to change within this same model
    // and not by putting another one in its place.
    auto* model = controller.InputModel.get();
    EXPECT_EQ(model->GetModelType(), Heliwing::InputModel::InputModelType::Mobile) << "set from isMobile at creation";
    controller.ChangeCotroller();
    EXPECT_FALSE(controller.isMobile);
    EXPECT_EQ(model->GetModelType(), Heliwing::InputModel::InputModelType::Keyboard);
    controller.ChangeCotroller();
    EXPECT_EQ(model->GetModelType(), Heliwing::InputModel::InputModelType::Mobile);
    EXPECT_EQ(InputController::runtime.get(), &controller) << "the first controller claims runtime";
    // `runtime` is shared by the controllers, so creating a second one must leave the first one's
    // claim in place.
    auto& second = w.inputController(false);
    EXPECT_EQ(InputController::runtime.get(), &controller) << "a later one does not";
    EXPECT_NE(&second, &controller);
}

TEST(InputModelTest, EveryStepDeliversAFreshListAlsoWhenNothingIsHeld) {
    CombatWorld w;
    auto& rec = w.record(w.inputController(false));
    // Five steps must give five lists even though there is nothing to put in them, and no action
    // may appear without an input.
    w.steps(5);
    ASSERT_EQ(rec.lists.size(), 5u);
    for (const auto& l : rec.lists) EXPECT_TRUE(l.empty());
}

} // namespace
} // namespace combattest
