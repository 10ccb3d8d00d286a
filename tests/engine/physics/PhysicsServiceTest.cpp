// The physics service cannot be replaced while components keep a pointer to it: they use it up to
// their destructors, so the old one must outlive them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelSet.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

// Each case goes through the whole life of a holder: build it, try to replace the service, step,
// destroy it, then replace the service for real.
TEST(PhysicsServiceTest, ReplacingItIsRefusedWhileComponentsHoldItAndAllowedOnceTheyAreGone) {
    struct Case {
        const char* what;
        std::function<void(Object&)> build;
    };
    // The two switched-off cases matter most: a disabled component still keeps its pointer, so
    // being disabled must not count as having let go.
    const std::vector<Case> cases = {
        {"a static collider", [](Object& o) { o.addComponent<BoxCollider>(); }},
        {"a body with its collider",
         [](Object& o) {
             o.addComponent<Rigidbody>();
             o.addComponent<BoxCollider>();
         }},
        {"a collider switched off again", [](Object& o) { o.addComponent<BoxCollider>().setEnabled(false); }},
        {"a wheel set switched off again",
         [](Object& o) {
             o.addComponent<Rigidbody>();
             o.addComponent<WheelSet>().setEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh host for each case keeps holders from one case out of the counts of the next.
        testsupport::TestHost host;
        Physics& original = host.service<Physics>();
        Object& o = host.createObject("held");
        o.transform().setPosition({0, 2, 0});
        c.build(o);
        host.runFrame(0.02);

        EXPECT_THROW(host.setService<Physics>(std::make_unique<Physics>()), std::logic_error);
        EXPECT_TRUE(Log::contains(LogLevel::Error, "cannot be replaced while they live"));
        EXPECT_EQ(&host.service<Physics>(), &original) << "the old service stays";
        // Read after the refused replacement, so the one 0.02 s frame that follows must add
        // exactly one step to the old service.
        const auto steps = original.stepCount();
        host.runFrame(0.02);
        EXPECT_EQ(original.stepCount(), steps + 1) << "and keeps working";

        // No frame runs between the destroy and the count, so the holders must be gone as soon as
        // destroy returns.
        host.destroy(o);
        EXPECT_EQ(original.holders(), 0u);
        Physics& replacement = host.setService<Physics>(std::make_unique<Physics>());
        EXPECT_EQ(&host.service<Physics>(), &replacement);
        // A component made after the swap must register with the new service: its count goes from
        // none to 1.
        host.createObject("fresh").addComponent<BoxCollider>();
        host.runFrame(0.02);
        EXPECT_EQ(replacement.holders(), 1u);
    }
}

} // namespace
