// SDL events as a window would deliver them, handed to DesktopInput on a headless host: what the
// Input service, the UI's buttons and the host's quit make of them.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include <memory>

#include "engine/desktop/DesktopInput.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformServices.h"
#include "tests/engine/ui/UiBuilder.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Builds a press or release as SDL would queue it. The state field follows from the type, so the
// two cannot disagree. Positions are window points with y down. A which of 0 stands for an
// ordinary mouse, while SDL_TOUCH_MOUSEID marks the copy SDL makes of a finger.
SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The relative motion is independent of the position here: SDL reports both, and a caller that
// cares about one can pass zeros or an unrelated value for the other.
SDL_Event mouseMotion(int x, int y, int dx, int dy, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

// Fills both wheel fields: the whole-number y, where the cast drops a fraction, and preciseY,
// which keeps it.
SDL_Event wheel(float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = static_cast<Sint32>(y);
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    return e;
}

// Carries both the layout's key code and the physical scan code, since a key can be resolved
// through either one.
SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = keycode;
    return e;
}

// Touch positions are fractions of the window from 0 to 1 with y down, unlike the mouse's window
// points. The id is SDL's own 64-bit number, which may be huge or negative.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1;
    return e;
}

SDL_Event windowChange(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// The value is SDL's raw signed 16-bit reading, from -32768 to 32767.
SDL_Event controllerAxis(Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event controllerButton(Uint32 type, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.button = button;
    e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// For events whose type says enough, or whose other fields the caller fills in afterwards, as the
// sensor test does.
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A 640 x 360 point window on a display of double density: the screen is 1280 x 720 pixels.
struct DesktopInputTest : ::testing::Test {
    // Declared first because ui and input are initialised from it. Members are destroyed in
    // reverse order, so desktop goes before the host it was built on.
    TestHost host;
    uitest::UiBuilder ui{host};
    std::unique_ptr<DesktopInput> desktop;
    Input& input = host.service<Input>();

    // There is no window to measure, so the metrics are set by hand. They give a scale of 2 on
    // both axes, which the expected pixel positions below rest on.
    void SetUp() override {
        desktop = std::make_unique<DesktopInput>(host);
        desktop->setMetrics({{640, 360}, {1280, 720}});
    }
    // Also checks that the event was recognised. An event that should be left alone has to go to
    // handle directly, because this helper would fail on it.
    void send(const SDL_Event& e) { EXPECT_TRUE(desktop->handle(e)); }
    void frame() { host.advanceFrames(1); }
};

TEST_F(DesktopInputTest, AClickInWindowPointsPressesTheButtonUnderItsPixels) {
    Object& canvas = ui.canvas("Canvas");
    int clicks = 0;
    // Pixels 600..700 across and 100..200 up from the bottom: window points 300..350 across and
    // 260..310 down from the top.
    ui.button("Button", canvas, uitest::at({600, 100}, {100, 100}), &clicks);
    frame();

    send(mouseMotion(325, 285, 0, 0));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 325, 285));
    frame();
    // The middle of the point cell is what gets scaled: 325.5 * 2 = 651 across and (360 - 285.5) *
    // 2 = 149 up, which lies inside the button's 600..700 by 100..200.
    EXPECT_EQ(input.mousePosition(), Vec2(651, 149));
    EXPECT_TRUE(input.getMouseButton(0));
    // The release comes a frame after the press, so the held button could be read in between. The
    // click is counted once the release has been seen.
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 325, 285));
    frame();
    EXPECT_EQ(clicks, 1);

    // Near the top of the window: pixel row 619. Unflipped it would read 101 and hit the button.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 325, 50));
    frame();
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 325, 50));
    frame();
    EXPECT_EQ(input.mousePosition(), Vec2(651, 619));
    EXPECT_EQ(clicks, 1);
}

// The finger and its mouse copy land on the same spot: 650 / 2 = 325 points across and (720 - 350)
// / 2 = 185 down. If both were taken as input the button could be clicked twice.
TEST_F(DesktopInputTest, ATapClicksOnceThoughSdlAlsoSendsItsOwnMouseCopy) {
    Object& canvas = ui.canvas("Canvas");
    int clicks = 0;
    ui.button("Button", canvas, uitest::at({600, 300}, {100, 100}), &clicks);
    frame();

    // A finger at (650, 350) pixels, and the mouse events SDL makes from it.
    const float x = 650.0f / 1280.0f, y = 1.0f - 350.0f / 720.0f;
    send(finger(SDL_FINGERDOWN, 777, x, y));
    // The copy still has to be reported as handled, since send expects true, even though it must
    // not act as a mouse.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 325, 185, SDL_TOUCH_MOUSEID));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(0).position, Vec2(650, 350));
    send(finger(SDL_FINGERUP, 777, x, y));
    send(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 325, 185, SDL_TOUCH_MOUSEID));
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(input.mousePresent()) << "no real mouse reported";

    // Both motion and button events are recognised by their mouse id. A key event has no such id,
    // so the answer there must be false.
    EXPECT_TRUE(DesktopInput::isSynthesisedFromTouch(mouseMotion(1, 1, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(
        DesktopInput::isSynthesisedFromTouch(mouseButton(SDL_MOUSEBUTTONUP, 1, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(DesktopInput::isSynthesisedFromTouch(mouseButton(SDL_MOUSEBUTTONUP, 1, 1, 1, 0)));
    EXPECT_FALSE(DesktopInput::isSynthesisedFromTouch(plain(SDL_KEYDOWN)));
}

// The first id does not fit in 32 bits and the second is negative, yet they become 0 and 1 in
// order of arrival. Positions scale by the drawable and flip: (0.25, 0.25) gives 0.25 * 1280 = 320
// and 0.75 * 720 = 540.
TEST_F(DesktopInputTest, FingersBecomeTouchesWithSmallIdsInPixels) {
    send(finger(SDL_FINGERDOWN, 5000000001LL, 0.25f, 0.25f));
    send(finger(SDL_FINGERDOWN, -3, 0.75f, 0.5f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(0).position, Vec2(320, 540));
    EXPECT_EQ(input.getTouch(1).fingerId, 1);
    EXPECT_EQ(input.getTouch(1).position, Vec2(960, 360));

    send(finger(SDL_FINGERMOTION, -3, 0.5f, 0.5f));
    send(finger(SDL_FINGERUP, 5000000001LL, 0.25f, 0.25f));
    // A lift whose press never arrived is nobody's.
    send(finger(SDL_FINGERUP, 1234, 0.1f, 0.1f));
    frame();
    frame();
    // The lifted finger has left the list by the second frame. The remaining touch moves to index
    // 0 but keeps finger id 1, so an index must not be used to follow a finger.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);
    EXPECT_EQ(input.getTouch(0).position, Vec2(640, 360));

    send(finger(SDL_FINGERDOWN, 42, 0.5f, 0.0f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    // The new finger sits last in the list although its id is the lowest: the list is not sorted
    // by id. Its y of 0 is the top edge, hence pixel row 720.
    EXPECT_EQ(input.getTouch(1).fingerId, 0) << "the lifted finger's id is handed out again";
    EXPECT_EQ(input.getTouch(1).position, Vec2(640, 720));
}

TEST_F(DesktopInputTest, KeysArriveAndAllLetGoWhenTheWindowLosesFocus) {
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK, SDLK_AC_BACK));
    send(keyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w));
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::Escape)) << "the system's back button is the game's back key";
    EXPECT_TRUE(input.getKey(Key::W));

    // No key-up events are sent here. Losing the focus has to release the held keys by itself, and
    // the release must show up as an ordinary getKeyUp in the next frame.
    send(windowChange(SDL_WINDOWEVENT_FOCUS_LOST));
    frame();
    EXPECT_FALSE(input.getKey(Key::W));
    EXPECT_FALSE(input.getKey(Key::Escape));
    EXPECT_TRUE(input.getKeyUp(Key::W));
    // A moved window means nothing to the input, so handle returns false.
    EXPECT_FALSE(desktop->handle(windowChange(SDL_WINDOWEVENT_MOVED)));
}

TEST_F(DesktopInputTest, OtherButtonsTheWheelAndALockedPointer) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10));
    send(wheel(2));
    frame();
    // SDL numbers the right button 3, while the engine calls it 1 and the left one 0.
    EXPECT_TRUE(input.getMouseButtonDown(1));
    EXPECT_FALSE(input.getMouseButton(0));
    // From point (10, 10): 10.5 * 2 = 21 across and (360 - 10.5) * 2 = 699 up.
    EXPECT_EQ(input.mousePosition(), Vec2(21, 699));
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 2));

    send(wheel(1, SDL_MOUSEWHEEL_FLIPPED));
    frame();
    // The sign is turned round, and the 2 from the frame before is gone: had it been carried over,
    // this would read 1.
    EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, -1))
        << "a flipped wheel still reads away from the player as up";

    input.setCursorLocked(true);
    send(mouseMotion(300, 300, 5, 3));
    frame();
    // The relative motion (5, 3) is doubled and its y flipped. The absolute position (300, 300) in
    // the same event is ignored while the pointer is locked.
    EXPECT_EQ(input.mouseDelta(), Vec2(10, -6));
    EXPECT_EQ(input.mousePosition(), Vec2(21, 699)) << "a locked pointer stays where it was";
}

TEST_F(DesktopInputTest, ControllerSticksAndButtons) {
    send(controllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    send(controllerAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
    send(controllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 16384));
    send(controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A));
    frame();
    EXPECT_FLOAT_EQ(input.gamepadAxis(SDL_CONTROLLER_AXIS_LEFTX), 1.0f);
    // The negative side reaches one step further than the positive. Plain division by 32767 would
    // give about -1.00003, which this comparison rejects, so the end must land on -1. The sign
    // stays SDL's: stick up reads negative.
    EXPECT_FLOAT_EQ(input.gamepadAxis(SDL_CONTROLLER_AXIS_LEFTY), -1.0f);
    EXPECT_NEAR(input.gamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.5f, 1e-3f);
    EXPECT_TRUE(input.getKey(Key::JoystickButton0));
    EXPECT_TRUE(input.getButtonDown("Submit"));

    // One button goes up and another goes down within the same frame, and both changes must be
    // seen.
    send(controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A));
    send(controllerButton(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B));
    frame();
    EXPECT_FALSE(input.getKey(Key::JoystickButton0));
    EXPECT_TRUE(input.getKeyDown(Key::Escape)) << "B is the back key";
    send(controllerButton(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_B));
    frame();
    EXPECT_FALSE(input.getKey(Key::Escape));
    // Without controller support started, a plugged-in pad is not opened.
    SDL_Event added = plain(SDL_CONTROLLERDEVICEADDED);
    send(added);
    EXPECT_EQ(desktop->controllerCount(), 0);
    EXPECT_FALSE(desktop->rumble());
}

// Tilt on the desktop: the right stick leans a pretend phone until the pad's motion sensor
// speaks; then the sensor alone tilts, turned into a phone's gravity reading.
TEST_F(DesktopInputTest, APadTiltsWithItsMotionSensorOrElseItsRightStick) {
    frame();
    EXPECT_EQ(input.acceleration(), Vec3(0, 0, -1)) << "lying flat";
    send(controllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    frame();
    // The reading behaves like a gravity vector of length 1: full deflection moves the whole pull
    // from z to x, a quarter turn.
    EXPECT_NEAR(input.acceleration().x, 1.0f, 1e-3f) << "stick right: tilted right";
    EXPECT_NEAR(input.acceleration().z, 0.0f, 1e-3f);
    // The stick is centred sideways first, so that the next reading comes from its vertical axis
    // alone. Up is negative in SDL but tilts towards positive y.
    send(controllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0));
    send(controllerAxis(SDL_CONTROLLER_AXIS_RIGHTY, -32768));
    frame();
    EXPECT_NEAR(input.acceleration().y, 1.0f, 1e-3f) << "stick up: the top edge tips down";

    SDL_Event sensor = plain(SDL_CONTROLLERSENSORUPDATE);
    sensor.csensor.sensor = SDL_SENSOR_ACCEL;
    // Held flat, then rolled right by 30 degrees: the pull that holds it up leans to its left.
    const float g = SDL_STANDARD_GRAVITY, s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
    // The sensor reports the force holding the pad up, in metres per second squared and with y
    // pointing up. Dividing by g and negating turns it into gravity, with the pad's y becoming the
    // phone's z: (-g/2, 0.866g, 0) becomes (0.5, 0, -0.866).
    for (const auto& [reaction, expected] :
         {std::pair{Vec3(0, g, 0), Vec3(0, 0, -1)}, std::pair{Vec3(-g * s30, g * c30, 0), Vec3(s30, 0, -c30)}}) {
        sensor.csensor.data[0] = reaction.x;
        sensor.csensor.data[1] = reaction.y;
        sensor.csensor.data[2] = reaction.z;
        send(sensor);
        frame();
        EXPECT_NEAR(glm::length(input.acceleration() - expected), 0.0f, 1e-4f)
            << input.acceleration().x << ", " << input.acceleration().y << ", " << input.acceleration().z;
    }
    // No new sensor event is sent, so the last reading must persist. Had the stick still counted,
    // x would be 1 instead of 0.5.
    send(controllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    frame();
    EXPECT_NEAR(input.acceleration().x, s30, 1e-4f) << "the stick no longer tilts once a sensor does";
}

TEST_F(DesktopInputTest, ClosingTheWindowQuitsTheHost) {
    send(plain(SDL_QUIT));
    EXPECT_TRUE(host.quitRequested()) << "without app services the host quits at once";
}

// Uses its own host so that the platform services are in place before the input is created. The
// quit then takes two steps: the app service notes it at once and the host picks it up in its next
// frame.
TEST(DesktopInputQuitTest, ClosingTheWindowTakesTheAppServicesQuitPath) {
    TestHost host;
    auto& platform = host.setService<PlatformServices>(std::make_unique<PlatformServices>());
    DesktopInput desktop(host);
    EXPECT_TRUE(desktop.handle(plain(SDL_QUIT)));
    EXPECT_TRUE(platform.app().quitRequested());
    EXPECT_FALSE(host.quitRequested()) << "the host hears of it at the start of its next frame";
    host.advanceFrames(1);
    EXPECT_TRUE(host.quitRequested());
}

TEST(DesktopInputVibrationTest, VibrationGoesToTheInputWhileItLivesAndNowhereAfter) {
    TestHost host;
    auto& platform = host.setService<PlatformServices>(std::make_unique<PlatformServices>());
    {
        // The inner scope ends the input's life while the host and its services live on, which
        // sets up the second vibrate call.
        DesktopInput desktop(host);
        // No controller: the rumble finds nothing to shake, and the call is still counted.
        platform.app().vibrate();
        EXPECT_EQ(platform.app().vibrationCount(), 1);
    }
    // The handler went with the input; calling it now would reach a destroyed object.
    platform.app().vibrate();
    // The count is kept by the app service, so it rises whether or not a handler is there.
    EXPECT_EQ(platform.app().vibrationCount(), 2);
}

} // namespace
