// Props that spin, float, turn and face things; the zoom; the pitch-and-roll gauge and the
// help overlay of the helicopter levels.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/effects/BillboardBar.h"
#include "game/effects/DemoController.h"
#include "game/effects/FOV.h"
#include "game/effects/FloatingEffect.h"
#include "game/effects/GyroscopeViewController.h"
#include "game/effects/LookAtTargetController.h"
#include "game/effects/Look_At.h"
#include "game/effects/LoopRotate.h"
#include "game/effects/ResetRotation.h"
#include "game/effects/RotateTires.h"
#include "game/effects/Rotation.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

float degreesBetween(const Quat& a, const Quat& b) { return math::angle(a, b); }

// Every test gets a new fixture, so its clock and its set of objects start afresh. All props share
// one name and have to be told apart by reference.
struct MotionEffectsTest : ::testing::Test {
    TestHost host;
    Object& prop(Vec3 at = {0, 0, 0}) {
        Object& o = host.createObject("Prop");
        o.transform().setPosition(at);
        return o;
    }
};

TEST_F(MotionEffectsTest, FloatingEffectBobsBetweenItsStartAndTheFloatValue) {
    Object& parent = prop({5, 0, 0});
    Object& o = host.createObject("Balloon", &parent.transform());
    o.transform().setLocalPosition({0, 2, 0});
    auto& f = o.addComponent<FloatingEffect>();
    f.movement = FloatingEffect::moveType::yMove;
    host.advanceFrames(1); // the tween starts with the object's first frame
    // Each leg takes one second, so a full bob takes two: up from 2 to 3, then down again.
    const float expected[] = {3, 2, 3, 2};
    for (float y : expected) {
        host.advanceSeconds(1);
        EXPECT_NEAR(o.transform().localPosition().y, y, 1e-3f);
    }
    // Half a second into the fifth leg, the balloon is midway between 2 and 3.
    host.advanceSeconds(0.5);
    EXPECT_NEAR(o.transform().localPosition().y, 2.5f, 1e-3f);
    EXPECT_NEAR(o.transform().position().x, 5, 1e-4f) << "local: it stays under its parent";
}

TEST_F(MotionEffectsTest, LoopRotateSpinsAboutItsAxisAtItsRateAndTheOppositeXSpinIsTimed) {
    struct Row {
        LoopRotate::rotateType movement;
        // Degrees per second, except for xRotateOpposite, where it is the time in seconds that the
        // whole 150000 degree turn takes.
        float speed;
        Vec3 axis;
        // Signed about the axis: the plain types turn the negative way, the Opposite types the
        // positive way.
        float degreesAfterHalfASecond;
    };
    const Row rows[] = {
        {LoopRotate::rotateType::xRotate, 90, {1, 0, 0}, -45},
        {LoopRotate::rotateType::yRotate, 90, {0, 1, 0}, -45},
        {LoopRotate::rotateType::zRotate, 90, {0, 0, 1}, -45},
        // 150000 degrees in 1500 s: 100 degrees a second.
        {LoopRotate::rotateType::xRotateOpposite, 1500, {1, 0, 0}, 50},
        {LoopRotate::rotateType::yRotateOpposite, 90, {0, 1, 0}, 45},
        {LoopRotate::rotateType::zRotateOpposite, 90, {0, 0, 1}, 45},
    };
    std::vector<Object*> props;
    for (const Row& r : rows) {
        Object& o = prop();
        auto& spin = o.addComponent<LoopRotate>();
        spin.movement = r.movement;
        spin.speed = r.speed;
        props.push_back(&o);
    }
    Object& unknown = prop();
    // 9 stands for a value outside the enum. Such a component must leave the rotation alone, so it
    // is compared exactly, without a tolerance.
    unknown.addComponent<LoopRotate>().movement = static_cast<LoopRotate::rotateType>(9);
    // The spins start in this frame without turning yet, and the half second is measured from
    // here. At 90 degrees a second, one extra step of 1/100 s would add 0.9 degrees, far beyond
    // the tolerance of 0.05.
    host.advanceFrames(1, 1.0 / 100);
    host.advanceSeconds(0.5, 1.0 / 100);
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_LT(degreesBetween(props[i]->transform().localRotation(),
                                 math::angleAxis(rows[i].degreesAfterHalfASecond, rows[i].axis)),
                  0.05f)
            << "row " << i;
    EXPECT_EQ(unknown.transform().localRotation(), math::identity);
}

TEST_F(MotionEffectsTest, RotationLeansAndSpinsThreeTurnsEveryEightTenthsOfASecond) {
    Object& o = prop();
    o.addComponent<Rotation>();
    host.advanceFrames(1, 1.0 / 100);
    host.advanceSeconds(0.1, 1.0 / 100);
    // Three turns in 0.8 s are 1350 degrees a second, or 135 in a tenth of a second. The spin runs
    // the negative way, and -135 reads as 225.
    EXPECT_NEAR(o.transform().eulerAngles().y, 225, 0.05f);
    EXPECT_NEAR(o.transform().eulerAngles().z, 5, 0.05f);
    // 0.8 s is exactly three whole turns, so the same angle must come back.
    host.advanceSeconds(0.8, 1.0 / 100);
    EXPECT_NEAR(o.transform().eulerAngles().y, 225, 0.05f) << "it repeats";
}

TEST_F(MotionEffectsTest, PerFrameTurnsLevellingAndFacing) {
    Object& tire = prop();
    tire.addComponent<RotateTires>().rotation = RotateTires::RotateType::Rotate_X;
    Object& tilted = prop();
    tilted.transform().setLocalEulerAngles({20, 70, -15});
    tilted.addComponent<ResetRotation>();
    Object& target = prop({0, 0, 0});
    Object& watcher = prop({3, 4, 10});
    auto& look = watcher.addComponent<LookAtTargetController>();
    look.Target = target.ref();
    Object& snapper = prop({-3, 0, 10});
    auto& snap = snapper.addComponent<LookAtTargetController>();
    snap.Target = target.ref();
    // Without smoothing the turn is complete within a single frame, while the watcher, left at its
    // default, needs many.
    snap.smooth = false;

    host.advanceFrames(1);
    // The target sits at the origin, so the direction to it is the negated position.
    const Quat lookingAtTarget = math::lookRotation(-watcher.transform().position());
    const float firstFrameGap = degreesBetween(watcher.transform().rotation(), lookingAtTarget);
    EXPECT_GT(firstFrameGap, 1) << "smooth: only part of the way after one frame";
    EXPECT_LT(degreesBetween(snapper.transform().rotation(), math::lookRotation(-snapper.transform().position())), 0.01f);
    EXPECT_NEAR(tilted.transform().localEulerAngles().x, 0, 1e-3f);
    EXPECT_NEAR(tilted.transform().localEulerAngles().z, 0, 1e-3f);
    EXPECT_NEAR(tilted.transform().localEulerAngles().y, 70, 1e-3f) << "the heading is kept";

    // Together with the frame already run this makes half a second. RotateTires turns in its first
    // frame too, so 90 degrees here means 180 a second.
    host.advanceSeconds(0.5 - 1.0 / 60);
    EXPECT_LT(degreesBetween(tire.transform().localRotation(), math::angleAxis(90, {1, 0, 0})), 0.05f);
    // Two seconds in all, enough for the smooth turn to close to within a tenth of a degree.
    host.advanceSeconds(1.5);
    EXPECT_LT(degreesBetween(watcher.transform().rotation(), lookingAtTarget), 0.1f);
}

TEST_F(MotionEffectsTest, LookAtCirclesItsTargetWhileFacingIt) {
    Object& target = prop({0, 0, 0});
    Object& o = prop({0, 0, -10});
    auto& look = o.addComponent<Look_At>();
    look.target = target.ref();
    look.speed = 4;
    host.advanceSeconds(2);
    const Vec3 p = o.transform().position();
    // The object starts straight behind the target with x at 0. Moving only towards or away from
    // it would leave x there, so this check and the distance check are both needed to prove a
    // circle.
    EXPECT_GT(std::abs(p.x), 3) << "it moved sideways";
    EXPECT_NEAR(glm::length(p), 10, 1.0f) << "around the target, not away from it";
    EXPECT_LT(math::angle(o.transform().forward(), -p), 0.1f);
}

TEST_F(MotionEffectsTest, BillboardFacesTheCameraWay) {
    Object& camObject = prop({2, 3, -5});
    camObject.transform().setEulerAngles({15, 40, 0});
    auto& cam = camObject.addComponent<Camera>();
    // The bar stands off the camera's line of sight, so turning it towards the camera's position
    // would give another direction than copying the camera's own. The check on up also catches a
    // missing roll or pitch.
    Object& bar = prop({7, 1, 4});
    bar.addComponent<BillboardBar>().m_Camera = Ref<Camera>(cam);
    host.advanceFrames(1);
    EXPECT_LT(math::angle(bar.transform().forward(), camObject.transform().forward()), 0.01f);
    EXPECT_LT(math::angle(bar.transform().up(), camObject.transform().up()), 0.01f);
}

TEST_F(MotionEffectsTest, FovZoomsInAtTwelveDegreesASecondAndStopsAtItsLimit) {
    Object& wide = prop();
    auto& cam = wide.addComponent<Camera>();
    cam.setFieldOfView(75);
    wide.addComponent<FOV>();
    Object& narrow = prop();
    auto& narrowCam = narrow.addComponent<Camera>();
    narrowCam.setFieldOfView(50);
    narrow.addComponent<FOV>();

    host.advanceSeconds(0.5);
    // 75 less 12 degrees a second for half a second is 69.
    EXPECT_NEAR(cam.fieldOfView(), 69, 1e-3f);
    // The limit of 60 is 15 degrees away and takes 1.25 s, so after 2.5 s in all the zoom has long
    // stopped.
    host.advanceSeconds(2);
    EXPECT_LE(cam.fieldOfView(), 60);
    // A frame's step is 12/60 = 0.2 degrees, and the zoom may overshoot by less than one such
    // step: it ends between 59.8 and 60.
    EXPECT_GT(cam.fieldOfView(), 60 - 12.0f / 60 - 1e-3f) << "stops within one frame's step of the limit";
    const float stopped = cam.fieldOfView();
    host.advanceSeconds(1);
    EXPECT_FLOAT_EQ(cam.fieldOfView(), stopped);
    EXPECT_FLOAT_EQ(narrowCam.fieldOfView(), 50) << "already narrower: untouched";
}

// Plain pointers to objects that the host owns. Once a test destroys the target, g.target must not
// be used again, whereas the controller holds a Ref and can notice the loss.
struct Gauge {
    Object* target;
    Object* vertical;
    Object* horizon;
    Text* pitchText;
    Text* rollText;
};

Gauge buildGauge(TestHost& host) {
    Gauge g{};
    g.target = &host.createObject("Heli");
    g.vertical = &host.createObject("Vertical");
    g.horizon = &host.createObject("Horisontal");
    // An offset that differs from Vertical's own position, so that the first frame can show
    // Vertical taking its x and z from here.
    g.horizon->transform().setLocalPosition({4, 0, 2});
    g.pitchText = &host.createObject("PitchText").addComponent<Text>();
    g.rollText = &host.createObject("RollText").addComponent<Text>();
    auto& gyro = host.createObject("Gyro").addComponent<GyroscopeViewController>();
    gyro.TargetPlayer = g.target->ref();
    gyro.Vertical = g.vertical->ref();
    gyro.Horisontal = g.horizon->ref();
    gyro.VerticalAngle = Ref<Text>(g.pitchText);
    gyro.HorisontalAngle = Ref<Text>(g.rollText);
    return g;
}

TEST_F(MotionEffectsTest, GyroscopeShowsPitchAndRollOfTheTarget) {
    Gauge g = buildGauge(host);
    host.advanceFrames(1);
    EXPECT_EQ(g.pitchText->text(), "0*");
    EXPECT_EQ(g.rollText->text(), "0*");
    EXPECT_EQ(g.vertical->transform().localPosition(), Vec3(4, 0, 2));

    g.target->transform().setEulerAngles({-10, 30, 0}); // nose raised 10 degrees
    host.advanceFrames(1);
    // Level flight has 90 degrees between up and forward. With the nose raised by 10 it is 80, and
    // 80 - 90 gives -10.
    EXPECT_EQ(g.pitchText->text(), "-10*") << "the angle from up to forward shrinks";
    // The vertical scale moves 1.5 units for each degree: -10 * 1.5 = -15.
    EXPECT_NEAR(g.vertical->transform().localPosition().y, -15, 1e-3f);

    g.target->transform().setEulerAngles({0, 0, 30});
    host.advanceFrames(1);
    // The text and the picture have opposite signs: a roll of 30 reads as -30 while the horizon
    // turns by +30.
    EXPECT_EQ(g.rollText->text(), "-30*");
    EXPECT_LT(degreesBetween(g.horizon->transform().localRotation(), math::angleAxis(30, {0, 0, 1})), 0.01f);

    host.destroy(*g.target);
    host.advanceFrames(2);
    EXPECT_EQ(g.rollText->text(), "-30*") << "without a target the gauge rests";
}

// All that DemoController needs from an input source is this flag, handed over through
// readIsMobile.
class FakeInputSource : public Behaviour {
public:
    bool isMobile = true;
};

TEST_F(MotionEffectsTest, DemoControllerTogglesTheHelpOfTheCurrentSource) {
    Object& keyboard = prop();
    Object& mobile = prop();
    Text& caption = prop().addComponent<Text>();
    Object& inputObject = prop();
    auto& input = inputObject.addComponent<FakeInputSource>();
    auto& demo = prop().addComponent<DemoController>();
    demo.keyboardInfo = keyboard.ref();
    demo.mobileInfo = mobile.ref();
    demo.ButtonText = Ref<Text>(caption);
    // What is bound here is a way to read the flag, not its present value: the change to isMobile
    // further down must show at the next ViewInfo().
    demo.InputController = DemoController::readIsMobile(input);
    host.advanceFrames(1);
    EXPECT_FALSE(keyboard.activeSelf());
    EXPECT_FALSE(mobile.activeSelf());

    demo.ViewInfo();
    EXPECT_TRUE(mobile.activeSelf());
    EXPECT_FALSE(keyboard.activeSelf());
    EXPECT_EQ(caption.text(), "CLOSE");
    demo.ViewInfo();
    EXPECT_FALSE(mobile.activeSelf());
    EXPECT_EQ(caption.text(), "SHOW");

    // The help is closed at this point, so the next call opens it anew and picks the panel by the
    // new value.
    input.isMobile = false;
    demo.ViewInfo();
    EXPECT_TRUE(keyboard.activeSelf());
    EXPECT_FALSE(mobile.activeSelf());
    host.destroy(inputObject);
    host.advanceFrames(1);
    // The keyboard help is still open from the call before. It closes only if a missing source
    // counts as not mobile; this call would otherwise have gone to the mobile panel.
    demo.ViewInfo();
    EXPECT_FALSE(keyboard.activeSelf()) << "no controller reads as the keyboard";
}

} // namespace
