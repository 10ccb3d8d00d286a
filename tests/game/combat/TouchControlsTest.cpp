// The phone's on-screen controls, touched through the real pointer routing, reaching the
// helicopter's mobile input model as action codes.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/heli/HelicopterTouchControls.h"
#include "scenes/common/SceneUi.h"
#include "tests/game/combat/CombatWorld.h"
#include "tests/support/UiInput.h"

namespace combattest {
namespace {

using A = ActionCode;

// Each case presses a control at its centre, drags it, and looks in the newest recorded action
// list for the expected code. It then lifts the finger and checks that the code is gone.
TEST(TouchControlsTest, EachControlPublishesWhatTheMobileSourceTurnsIntoItsAction) {
    struct Case {
        const char* control;
        Vec2 drag; // from the control's centre, pixels
        A expected;
        bool slow; // the stick stays centred, so the step is a slow one
    };
    const Case cases[] = {
        {"Fire", {0, 0}, A::WeaponFire, true},
        {"TurnLeft", {0, 0}, A::TurnLeftPressed, true},
        {"TurnRight", {0, 0}, A::TurnRightPressed, true},
        {"EngineUp", {0, 0}, A::EngineUpSpeedPressed, true},
        {"EngineDown", {0, 0}, A::EngineDownSpeedPressed, true},
        {"MoveStick", {0, 100}, A::ForwardPressed, false},
        {"MoveStick", {-100, 0}, A::LeftPressed, false},
        {"LiftSlider", {0, 120}, A::SpeedUpPressed, true},
        {"LiftSlider", {0, -120}, A::SpeedDownPressed, true},
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps a finger or stick position from one control out of the
        // next one's lists.
        CombatWorld w;
        auto& rec = w.record(w.inputController(true));
        engine::Object& canvas = scenes::ui::canvas(w.host, "HUD");
        scenes::BuildHelicopterTouchControls(canvas);
        w.steps(1);
        engine::Object* control = w.host.find(c.control);
        ASSERT_NE(control, nullptr) << c.control;
        const Vec2 centre = testsupport::screenCentre(w.host, *control);
        // The press lands on the centre and the drag follows a step later, so the stick and slider
        // see a real movement. Buttons have a zero drag and are simply held.
        w.input.pressTouch(0, centre);
        w.steps(1);
        w.input.moveTouch(0, centre + c.drag);
        w.steps(2);
        ASSERT_FALSE(rec.lists.empty());
        const ActionList& last = rec.lists.back();
        EXPECT_NE(std::find(last.begin(), last.end(), c.expected), last.end()) << c.control << " " << c.drag.x << "," << c.drag.y;
        EXPECT_EQ(std::find(last.begin(), last.end(), A::SlowTransform) != last.end(), c.slow) << c.control;
        w.input.releaseTouch(0, centre + c.drag);
        w.steps(2);
        // This reads the newest list, so the source has to publish again after the release. If it
        // fell silent, the last list would still hold the code and the check would fail.
        EXPECT_EQ(std::find(rec.lists.back().begin(), rec.lists.back().end(), c.expected), rec.lists.back().end())
            << c.control << ": let go when the finger lifts";
    }
}

} // namespace
} // namespace combattest
