// Keys, mouse and gamepad through the Input service: frame-exact presses, named-axis smoothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/UiInput.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Writes what a behaviour sees of one key in each update.
struct KeyWatcher : Behaviour {
    // Tests may change this before the frames run; the default is the key that the one-frame test
    // presses.
    Key key = Key::Space;
    std::vector<std::string> seen;
    void update() override {
        auto& in = host().service<Input>();
        std::string s;
        if (in.getKeyDown(key)) s += "down ";
        if (in.getKey(key)) s += "held ";
        if (in.getKeyUp(key)) s += "up ";
        // Each update adds exactly one entry, with "-" when nothing happened, so an index in the
        // list is a frame. The substr cuts off the trailing space.
        seen.push_back(s.empty() ? "-" : s.substr(0, s.size() - 1));
    }
};

// Members are built in the order they are declared, so the host must stay above the reference
// taken from it.
struct InputTest : ::testing::Test {
    TestHost host;
    Input& input = host.service<Input>();
};

TEST_F(InputTest, KeysArePressedAndReleasedForExactlyOneFrame) {
    // The watcher joins before any key is touched, so its first entry is the frame of the first
    // press.
    auto& watcher = host.createObject("W").addComponent<KeyWatcher>();
    // Three held frames and a release frame give the first four entries; the press below gives the
    // next two.
    testsupport::holdKey(host, Key::Space, 3);
    testsupport::pressKey(host, Key::Space);
    // Down and up between two frames: both show in the one frame, the key never reads held.
    input.setKey(Key::Space, true);
    input.setKey(Key::Space, false);
    host.advanceFrames(2);
    EXPECT_EQ(watcher.seen, (std::vector<std::string>{"down held", "held", "held", "up", "down held", "up",
                                                      "down up", "-"}));
}

TEST_F(InputTest, DeviceWritesWaitForTheNextFrame) {
    host.advanceFrames(1);
    input.setKey(Key::Escape, true);
    input.setAcceleration({0.5f, -0.5f, -0.7f});
    input.setGamepadAxis(0, 0.8f);
    EXPECT_FALSE(input.getKey(Key::Escape));
    // Gravity straight into the screen is the reading before a device write has been taken in.
    EXPECT_EQ(input.acceleration(), (Vec3{0, 0, -1}));
    EXPECT_EQ(input.gamepadAxis(0), 0.0f);
    host.advanceFrames(1);
    EXPECT_TRUE(input.getKeyDown(Key::Escape)) << "between frames the queries report the frame just run";
    EXPECT_EQ(input.acceleration(), (Vec3{0.5f, -0.5f, -0.7f}));
    EXPECT_FLOAT_EQ(input.gamepadAxis(0), 0.8f);
    host.advanceFrames(1);
    EXPECT_FALSE(input.getKeyDown(Key::Escape));
    EXPECT_TRUE(input.getKey(Key::Escape));

    // The release waits for the next frame like other device writes, and that frame then reports
    // the key as up.
    input.releaseAll();
    host.advanceFrames(1);
    EXPECT_TRUE(input.getKeyUp(Key::Escape));
    // The frame that reports a release no longer counts the key as held.
    EXPECT_FALSE(input.anyKey());
}

// Frame-by-frame values of an axis while a key is held for `hold` frames and then released.
std::vector<float> axisTrace(TestHost& host, const std::string& axis, Key key, int hold, int after) {
    auto& input = host.service<Input>();
    std::vector<float> out;
    // The key is written before the first frame runs, so the first value already holds one step of
    // the ramp.
    input.setKey(key, true);
    for (int i = 0; i < hold; ++i) {
        host.advanceFrames(1);
        out.push_back(input.getAxis(axis));
    }
    // With `after` at 0 no frame runs here. The release stays waiting, the axis still reads as
    // held, and the change arrives with the caller's next frame.
    input.setKey(key, false);
    for (int i = 0; i < after; ++i) {
        host.advanceFrames(1);
        out.push_back(input.getAxis(axis));
    }
    return out;
}

TEST_F(InputTest, HeldKeyRampsTheAxisUpBySensitivityAndDownByGravity) {
    input.axes().define(AxisBinding{.name = "Throttle", .positive = Key::W, .sensitivity = 2, .gravity = 4});
    // At 60 frames a second: up 1/30 a frame, capped at 1; down 1/15 a frame, to 0.
    auto trace = axisTrace(host, "Throttle", Key::W, 32, 16);
    for (int i = 0; i < 32; ++i)
        EXPECT_NEAR(trace[i], std::min(1.0f, (i + 1) / 30.0f), 1e-5f) << "frame " << i + 1;
    // Index 29 is the 30th frame, 30 * 1/30. The exact comparison needs the ramp to be clamped at
    // its target and not left a rounding error away.
    EXPECT_EQ(trace[29], 1.0f) << "lands exactly on 1";
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(trace[32 + i], std::max(0.0f, 1.0f - (i + 1) / 15.0f), 1e-5f)
            << "release frame " << i + 1;
    // The release starts at index 32, so index 46 is its 15th frame, 15 * 1/15 down from 1.
    EXPECT_EQ(trace[46], 0.0f) << "lands exactly on 0";
    EXPECT_EQ(input.getAxisRaw("Throttle"), 0.0f);
}

TEST_F(InputTest, DefaultHorizontalAxisFromKeysAndItsSnap) {
    // Sensitivity and gravity 3: 0.05 a frame at 60 frames a second.
    auto trace = axisTrace(host, "Horizontal", Key::D, 20, 0);
    EXPECT_NEAR(trace[0], 0.05f, 1e-6f);
    // Twenty frames of 0.05 reach the full 1.
    EXPECT_EQ(trace[19], 1.0f);
    // No frame has run since axisTrace let the key go, so the raw value still shows it held.
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 1.0f);

    // Snap: the opposite key jumps to 0 and moves on from there in the same frame.
    input.setKey(Key::D, false);
    input.setKey(Key::LeftArrow, true);
    host.advanceFrames(1);
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.05f, 1e-6f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), -1.0f);
    input.setKey(Key::LeftArrow, false);

    // Without snap the same change eases through 0.
    input.axes().define(AxisBinding{.name = "Drift", .positive = Key::E, .negative = Key::Q});
    axisTrace(host, "Drift", Key::E, 10, 0);
    input.setKey(Key::E, false);
    input.setKey(Key::Q, true);
    host.advanceFrames(1);
    // Ten frames bring the axis to 0.5. The opposite key then takes one step of 0.05 off it, where
    // snapping would have given -0.05.
    EXPECT_NEAR(input.getAxis("Drift"), 0.45f, 1e-5f);
}

TEST_F(InputTest, AxesKeepSmoothingWhileTheGameIsPaused) {
    // A time scale of 0 stops game time, so the ramp has to run on unscaled time. Four frames of
    // 0.05 give 0.2.
    host.time().setTimeScale(0);
    auto trace = axisTrace(host, "Vertical", Key::W, 4, 0);
    EXPECT_NEAR(trace[3], 0.2f, 1e-5f);
}

TEST_F(InputTest, GamepadAxesWithDeadZoneInvertAndTheStrongestBindingWins) {
    // The raw stick position and the axis values expected from it. For 0.595 the rescaling gives
    // (0.595 - 0.19) / (1 - 0.19) = 0.5.
    struct Case {
        float x, y;
        float horizontal, vertical;
    };
    // Dead zone 0.19, rescaled so full deflection stays 1; "Vertical" inverts the pad's y.
    const std::vector<Case> cases = {
        {0.1f, -0.1f, 0, 0}, {0.595f, 0, 0.5f, 0}, {-1, 1, -1, -1}, {0, -0.595f, 0, 0.5f}};
    for (const Case& c : cases) {
        input.setGamepadAxis(0, c.x);
        input.setGamepadAxis(1, c.y);
        // One frame per case is enough because a stick value is used directly, with no ramp from
        // the case before.
        host.advanceFrames(1);
        EXPECT_NEAR(input.getAxis("Horizontal"), c.horizontal, 1e-5f) << c.x;
        EXPECT_NEAR(input.getAxis("Vertical"), c.vertical, 1e-5f) << c.y;
    }
    // A key ramping up (0.05) and a stick held at -0.5: the stick is stronger.
    input.setGamepadAxis(0, -0.595f);
    input.setKey(Key::RightArrow, true);
    host.advanceFrames(1);
    EXPECT_NEAR(input.getAxis("Horizontal"), -0.5f, 1e-5f);
    input.setGamepadAxis(0, 0);
    host.advanceFrames(1);
    // The key's ramp went on while the stick was winning: 0.05 in that frame and 0.1 in this one,
    // once the stick is centred.
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.1f, 1e-5f);
}

TEST_F(InputTest, MouseMotionAndWheelAxesLastOneFrame) {
    // The first position has nothing to be compared with, so it must not count as a jump from the
    // origin.
    input.movePointer({100, 100});
    host.advanceFrames(1);
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f) << "the mouse appearing is no motion";
    input.movePointer({110, 95});
    input.addScroll({0, -1});
    host.advanceFrames(1);
    // Motion is scaled by 0.1: 10 to the right reads 1.0 and 5 down reads -0.5. The wheel uses the
    // same factor.
    EXPECT_NEAR(input.getAxis("Mouse X"), 1.0f, 1e-6f);
    EXPECT_NEAR(input.getAxis("Mouse Y"), -0.5f, 1e-6f);
    EXPECT_NEAR(input.getAxis("Mouse ScrollWheel"), -0.1f, 1e-6f);
    EXPECT_EQ(input.mousePosition(), (Vec2{110, 95}));
    host.advanceFrames(1);
    EXPECT_EQ(input.getAxis("Mouse X"), 0.0f);
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);

    // A locked pointer reports motion without moving.
    input.addMouseMotion({-30, 0});
    host.advanceFrames(1);
    // Motion is not clamped to the range of -1 to 1 that keys keep to: -30 * 0.1 is -3.
    EXPECT_NEAR(input.getAxis("Mouse X"), -3.0f, 1e-5f);
    EXPECT_EQ(input.mousePosition(), (Vec2{110, 95}));
}

TEST_F(InputTest, NamedButtonsFromKeysAndMouseButtons) {
    // A pointer press counts as mouse button 0, which the default bindings also give to "Fire1".
    input.pressPointer({10, 10});
    host.advanceFrames(1);
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    host.advanceFrames(1);
    EXPECT_TRUE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getButtonDown("Fire1"));
    input.releasePointer({10, 10});
    // A pad button goes through setKey like a keyboard key, and "Jump" is bound to this one.
    input.setKey(Key::JoystickButton3, true);
    host.advanceFrames(1);
    EXPECT_TRUE(input.getButtonUp("Fire1"));
    EXPECT_TRUE(input.getButtonDown("Jump"));
    EXPECT_FALSE(input.getButton("Fire2"));
}

TEST_F(InputTest, AnUnknownNameReadsZeroAndIsLoggedOnce) {
    host.advanceFrames(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(input.getAxis("Hover"), 0.0f);
        EXPECT_FALSE(input.getButton("Hover"));
    }
    // Six failed lookups, through both getAxis and getButton, share a single log entry for the
    // name.
    EXPECT_EQ(Log::count("\"Hover\" is not set up"), 1u);
    // Having been reported as unknown does not block the name: once defined, it works from the
    // next frame.
    input.axes().define(AxisBinding{.name = "Hover", .positive = Key::H});
    input.setKey(Key::H, true);
    host.advanceFrames(1);
    EXPECT_TRUE(input.getButton("Hover"));
    EXPECT_TRUE(input.axes().remove("Hover"));
    EXPECT_FALSE(input.axes().defined("Hover"));
}

} // namespace
