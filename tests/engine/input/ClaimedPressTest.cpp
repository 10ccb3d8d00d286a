// A press the UI takes (it landed on a button or an on-screen control) is the UI's: the named buttons
// bound to that mouse button ("Fire1") do not see it, in the frame view nor the step view, until it is
// let go; the mouse button itself still reads held, and the next press is the game's again.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

TEST(ClaimedPressTest, AClaimedMousePressDoesNotFireAndTheNextOneDoes) {
    testsupport::TestHost host;
    auto& input = host.service<Input>();
    input.pressPointer({100, 100});
    host.advanceFrames(1);
    input.claimPress(mousePointerId);
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_FALSE(input.getButton("Fire1"));
    EXPECT_FALSE(input.getButtonDown("Fire1"));
    EXPECT_FALSE(input.step().buttonDown("Fire1"));
    host.advanceFrames(3);
    EXPECT_FALSE(input.getButton("Fire1")) << "held on, it stays the UI's";
    input.releasePointer({100, 100});
    host.advanceFrames(1);
    EXPECT_FALSE(input.getButtonUp("Fire1")) << "no release of a press the game never had";

    input.pressPointer({300, 300});
    host.advanceFrames(1);
    EXPECT_TRUE(input.getButtonDown("Fire1"));
    EXPECT_TRUE(input.getButton("Fire1"));
}

TEST(ClaimedPressTest, AClaimLeavesTheOtherKeysOfTheButtonAlone) {
    testsupport::TestHost host;
    auto& input = host.service<Input>();
    input.setKey(Key::LeftControl, true);
    input.pressPointer({100, 100});
    host.advanceFrames(1);
    input.claimPress(mousePointerId);
    EXPECT_TRUE(input.getButton("Fire1")) << "Left Control still fires";
}

} // namespace
