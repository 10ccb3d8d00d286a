// Collider ids: a slot index and a 12-bit generation packed in one number.
#include "engine/physics/ColliderSlots.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

TEST(ColliderSlotsTest, ColliderIdsPackIndexAndGenerationAndGoStaleOnRelease) {
    physicstest::PhysicsScene s;
    engine::Collider& fake = *s.box("crate", {0, 0, 0}).getComponent<engine::Collider>(); // a table of our own
    engine::ColliderSlots slots;
    const std::uint32_t first = slots.acquire(fake);
    EXPECT_EQ(first & engine::ColliderSlots::indexMask, 0u);
    EXPECT_EQ(first >> engine::ColliderSlots::indexBits, 1u);
    EXPECT_EQ(slots.get(first), &fake);
    EXPECT_EQ(slots.get(0), nullptr) << "id 0 is no collider";
    slots.release(first);
    const std::uint32_t again = slots.acquire(fake);
    EXPECT_NE(again, first);
    EXPECT_EQ(slots.get(first), nullptr);
    EXPECT_EQ(slots.get(again), &fake);
    // The 12-bit generation wraps past 0xfff back to 1, never to 0.
    std::uint32_t id = again;
    for (int i = 0; i < 0xfff; ++i) {
        slots.release(id);
        id = slots.acquire(fake);
        ASSERT_NE(id >> engine::ColliderSlots::indexBits, 0u);
    }
    EXPECT_EQ(id >> engine::ColliderSlots::indexBits, 2u);
}

} // namespace
