// Objects removed or deactivated a fixed time after their first frame.
#include <gtest/gtest.h>

#include "game/effects/DestroyObject.h"
#include "game/effects/DisableObject.h"
#include "tests/support/TestHost.h"

using namespace engine;

namespace {

TEST(TimedRemovalTest, DestroyObjectRemovesItsObjectAndChildrenOneSecondAfterItsFirstFrame) {
    testsupport::TestHost host;
    host.advanceSeconds(2); // the clock is not at zero when the object appears
    Object& o = host.createObject("spark");
    Object& child = host.createObject("glow", &o.transform());
    o.addComponent<DestroyObject>();
    // Ref turns false once its object is gone, where the plain references would dangle. The child
    // has no timer of its own and must go with its parent.
    Ref<Object> ref(o), childRef(child);
    // The two waits look at 0.95 s and 1.05 s, either side of the one second delay.
    host.advanceSeconds(0.95);
    EXPECT_TRUE(ref);
    host.advanceSeconds(0.1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
}

TEST(TimedRemovalTest, DisableObjectFiresOnceInTheObjectsLife) {
    testsupport::TestHost host;
    Object& o = host.createObject("banner");
    auto& d = o.addComponent<DisableObject>();
    d.time = 0.5f;
    host.advanceSeconds(0.45);
    EXPECT_TRUE(o.activeSelf());
    host.advanceSeconds(0.1);
    EXPECT_FALSE(o.activeSelf());
    o.setActive(true);
    // Four times the delay, so a timer started again by the reactivation would have fired by now.
    host.advanceSeconds(2);
    EXPECT_TRUE(o.activeSelf()) << "reactivated after it fired, the object stays active";
}

TEST(TimedRemovalTest, TimersFreezeWhileTheGameIsPaused) {
    testsupport::TestHost host;
    Object& o = host.createObject("spark");
    o.addComponent<DestroyObject>();
    Ref<Object> ref(o);
    // One frame runs first, so the timer has already started when the clock stops. The 5 s that
    // follow use up none of its second.
    host.runFrame(testsupport::kFrame);
    host.time().setTimeScale(0);
    host.advanceSeconds(5);
    EXPECT_TRUE(ref);
    host.time().setTimeScale(1);
    host.advanceSeconds(1.05);
    EXPECT_FALSE(ref);
}

} // namespace
