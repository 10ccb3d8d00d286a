// The registry of virtual axes and buttons and how the named queries combine it with devices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/TestHost.h"

using namespace engine;
using testsupport::TestHost;

namespace {

// Checks that names published by on-screen controls reach the same Input queries that the keys
// feed. The fixture starts a TestHost, takes its Input and from that the VirtualInput, so the
// three members must stay in this order: each is initialised from the one above it. Tests write
// through virt, advance frames where timing matters, and read back through input or virt.
struct VirtualInputTest : ::testing::Test {
    TestHost host;
    Input& input = host.service<Input>();
    VirtualInput& virt = input.virtualInput();
};

TEST_F(VirtualInputTest, ANameStaysUntilItsLastPublisherLeaves) {
    virt.registerAxis("Shift").update(0.5f);
    // Registering a known name again adds a publisher without resetting the value, so two
    // registrations take two unregister calls to undo.
    virt.registerAxis("Shift");
    virt.unregisterAxis("Shift");
    EXPECT_TRUE(virt.axisExists("Shift"));
    EXPECT_FLOAT_EQ(virt.axisValue("Shift"), 0.5f) << "the value is shared by its publishers";
    virt.unregisterAxis("Shift");
    EXPECT_FALSE(virt.axisExists("Shift"));
    virt.unregisterAxis("Shift"); // once too often: harmless
    VirtualButton* fire = &virt.registerButton("Fire2");
    EXPECT_EQ(fire, virt.button("Fire2"));
}

TEST_F(VirtualInputTest, AVirtualAxisWinsWhileItIsNotZero) {
    VirtualAxis& stick = virt.registerAxis("Horizontal");
    input.setKey(Key::D, true);
    // D is held long enough for the axis to reach exactly 1, so the later checks can tell the
    // key's value from the stick's -0.25.
    host.advanceFrames(30);
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);
    stick.update(-0.25f);
    EXPECT_EQ(input.getAxis("Horizontal"), -0.25f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), -0.25f);
    stick.update(0);
    EXPECT_EQ(input.getAxis("Horizontal"), 1.0f);

    // A name only the on-screen controls publish is known too.
    virt.registerAxis("TurnForce");
    virt.setAxisNegative("TurnForce");
    EXPECT_EQ(input.getAxis("TurnForce"), -1.0f);
    EXPECT_FALSE(Log::contains("TurnForce"));
}

TEST_F(VirtualInputTest, VirtualButtonsAreDownAndUpForOneFrame) {
    virt.registerButton("Fire2");
    std::vector<std::string> seen;
    auto look = [&] {
        seen.push_back(std::string(input.getButtonDown("Fire2") ? "down " : "") +
                       (input.getButton("Fire2") ? "held" : "") + (input.getButtonUp("Fire2") ? "up" : ""));
    };
    host.advanceFrames(1);
    virt.setButtonDown("Fire2"); // between frames: shows in the next one
    look();
    host.advanceFrames(1);
    look();
    host.advanceFrames(1);
    look();
    virt.setButtonUp("Fire2");
    host.advanceFrames(1);
    look();
    host.advanceFrames(1);
    look();
    // Read right after the press, the button is held but not yet down; the down edge appears only
    // after the next advance and is gone one frame later. The up edge lasts one frame too, and
    // "held" is already gone when it shows.
    EXPECT_EQ(seen, (std::vector<std::string>{"held", "down held", "held", "up", ""}));
}

TEST_F(VirtualInputTest, WritingToAnUnregisteredNameIsLoggedOnce) {
    for (int i = 0; i < 3; ++i) {
        virt.setAxis("Energy", 1);
        virt.setButtonDown("Fire9");
    }
    EXPECT_EQ(Log::count("Virtual axis \"Energy\" is not registered"), 1u);
    EXPECT_EQ(Log::count("Virtual button \"Fire9\" is not registered"), 1u);
    // A failed write must not create the name as a side effect.
    EXPECT_FALSE(virt.axisExists("Energy"));
}

} // namespace
